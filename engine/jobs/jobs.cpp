/*
 * Runs index ranges in parallel on oneTBB, in the background behind a JobHandle or while the
 * caller waits. ScheduleParallelFor puts the body and a task group in a heap-allocated State,
 * whose one task calls RunParallel to split the range; Complete waits for that group. ParallelFor
 * calls RunParallel directly, or with a LoopAffinity runs its own loop on the partitioner kept
 * there.
 */
#include "engine/jobs/jobs.h"

#include <mutex>
#include <utility>

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_group.h>

#include "engine/core/assert.h"

namespace valdrek {

// The running task holds a raw pointer to this, so it stays at one heap address while the handle
// moves.
struct JobHandle::State {
  tbb::task_group group;
  std::function<void(int64_t, int64_t)> body;
};

// Out of line: every constructor may destroy its members, which needs State complete.
JobHandle::JobHandle() = default;
JobHandle::JobHandle(JobHandle&&) noexcept = default;

JobHandle& JobHandle::operator=(JobHandle&& other) noexcept {
  if (this != &other) {
    // The job this handle held must not outlive it, just as in the destructor.
    Complete();
    state_ = std::move(other.state_);
  }
  return *this;
}

JobHandle::~JobHandle() {
  Complete();
}

void JobHandle::Complete() {
  if (!state_) return;
  // The wait must come before the reset, because the task still reads the body from this State.
  state_->group.wait();
  state_.reset();
}

namespace {

void RunParallel(int64_t count, int64_t grain, const std::function<void(int64_t, int64_t)>& body) {
  if (count <= 0) return;
  const auto run = [&body](const tbb::blocked_range<int64_t>& r) { body(r.begin(), r.end()); };
  // A requested grain is honoured as the chunk size; 0 leaves the split to the scheduler.
  if (grain > 0) {
    // The range is halved until no piece exceeds the grain: 100 indices with grain 30 become 50 +
    // 50, then four chunks of 25.
    tbb::parallel_for(tbb::blocked_range<int64_t>(0, count, grain), run, tbb::simple_partitioner());
  } else {
    tbb::parallel_for(tbb::blocked_range<int64_t>(0, count), run);
  }
}

// The worker cap is process-wide in the scheduler itself; this only keeps its control alive.
std::mutex g_control_mutex;
std::unique_ptr<tbb::global_control> g_control;

}  // namespace

JobHandle ScheduleParallelFor(int64_t count, int64_t grain,
                              std::function<void(int64_t begin, int64_t end)> body) {
  VALDREK_ASSERT(count >= 0 && grain >= 0 && body);
  JobHandle handle;
  handle.state_ = std::make_unique<JobHandle::State>();
  JobHandle::State* state = handle.state_.get();
  state->body = std::move(body);
  // With count 0 nothing runs, yet the handle reads as scheduled until Complete.
  if (count > 0) {
    state->group.run([state, count, grain] { RunParallel(count, grain, state->body); });
  }
  return handle;
}

void ParallelFor(int64_t count, int64_t grain, const std::function<void(int64_t, int64_t)>& body) {
  VALDREK_ASSERT(count >= 0 && grain >= 0 && body);
  RunParallel(count, grain, body);
}

struct LoopAffinity::State {
  tbb::affinity_partitioner partitioner;
};

LoopAffinity::LoopAffinity() : state_(std::make_unique<State>()) {}
LoopAffinity::LoopAffinity(LoopAffinity&&) noexcept = default;
LoopAffinity& LoopAffinity::operator=(LoopAffinity&&) noexcept = default;
LoopAffinity::~LoopAffinity() = default;

void ParallelFor(int64_t count, int64_t grain, const std::function<void(int64_t, int64_t)>& body,
                 LoopAffinity& affinity) {
  VALDREK_ASSERT(count >= 0 && grain >= 1 && body && affinity.state_);
  if (count <= 0) return;
  tbb::parallel_for(
      tbb::blocked_range<int64_t>(0, count, static_cast<size_t>(grain)),
      [&body](const tbb::blocked_range<int64_t>& r) { body(r.begin(), r.end()); },
      affinity.state_->partitioner);
}

void SetMaxWorkerThreads(int count) {
  VALDREK_ASSERT(count >= 0);
  std::lock_guard<std::mutex> lock(g_control_mutex);
  // Dropping the old control lifts its cap, which is all count 0 needs. oneTBB applies the
  // smallest live limit, so an old cap of 2 would override a new 8.
  g_control.reset();
  if (count > 0) {
    g_control = std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism,
                                                      static_cast<size_t>(count));
  }
}

}  // namespace valdrek
