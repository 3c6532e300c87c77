#pragma once
// Parallel jobs on oneTBB. Nothing else of the engine runs off the main thread; a job
// works only on the arrays handed to it.
#include <cstdint>
#include <functional>
#include <memory>

namespace valdrek {

// A scheduled job. Complete() blocks until every index has run; a handle that goes out of
// scope completes its job first, so no job outlives the arrays it was given.
class JobHandle {
 public:
  JobHandle();
  JobHandle(JobHandle&&) noexcept;
  JobHandle& operator=(JobHandle&&) noexcept;
  ~JobHandle();
  void Complete();
  bool IsScheduled() const { return state_ != nullptr; }

 private:
  friend JobHandle ScheduleParallelFor(int64_t, int64_t, std::function<void(int64_t, int64_t)>);
  struct State;
  std::unique_ptr<State> state_;
};

// Runs body(begin, end) over chunks of [0, count) on the worker threads and returns at
// once. grain 0 lets the scheduler divide the range.
JobHandle ScheduleParallelFor(int64_t count, int64_t grain,
                              std::function<void(int64_t begin, int64_t end)> body);

// Schedules and waits.
void ParallelFor(int64_t count, int64_t grain, const std::function<void(int64_t, int64_t)>& body);

// Caps the worker threads (0 = the machine's default). For determinism tests.
void SetMaxWorkerThreads(int count);

}  // namespace valdrek
