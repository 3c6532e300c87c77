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

// Remembers which worker ran which chunk of a loop, so that the next loop over a range of
// the same length hands each chunk to the same worker again: loops that work on the same
// rows one after the other find them in that worker's cache.
class LoopAffinity {
 public:
  LoopAffinity();
  LoopAffinity(LoopAffinity&&) noexcept;
  LoopAffinity& operator=(LoopAffinity&&) noexcept;
  ~LoopAffinity();

 private:
  friend void ParallelFor(int64_t, int64_t, const std::function<void(int64_t, int64_t)>&,
                          LoopAffinity&);
  struct State;
  std::unique_ptr<State> state_;
};

// ParallelFor with chunks of at least `grain`, placed as the last loop with `affinity` was.
void ParallelFor(int64_t count, int64_t grain, const std::function<void(int64_t, int64_t)>& body,
                 LoopAffinity& affinity);

// Caps the worker threads (0 = the machine's default). For determinism tests.
void SetMaxWorkerThreads(int count);

}  // namespace valdrek
