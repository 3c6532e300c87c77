/*
 * Checks parallel loops by letting their bodies count into shared atomics and comparing the totals
 * once the loop is over. The range tests keep one counter per index, so a skipped index shows as 0
 * and a repeated one as 2 or more. A scheduled job may still be running when the scheduling call
 * returns, so its totals are read only after Complete, the handle's destruction or an assignment
 * over it. The bodies capture locals by reference, so those locals have to outlive the job.
 */
#include "engine/jobs/jobs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace valdrek {
namespace {

struct RangeCase {
  int64_t count;
  // A positive grain is the longest chunk a scheduled job may hand out; with 0 the tests set no
  // limit on the length.
  int64_t grain;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << c.count << " grain " << c.grain;
}

class JobsRangeTest : public ::testing::TestWithParam<RangeCase> {};

// Every index of [0, count) runs exactly once, in chunks that stay inside the range.
void ExpectEachIndexOnce(const std::vector<std::atomic<int>>& hits, bool chunksOk) {
  EXPECT_TRUE(chunksOk);
  for (size_t i = 0; i < hits.size(); ++i) {
    // The assert leaves the helper at the first wrong index, so a broken loop over 100000 indices
    // gives one message, not thousands.
    ASSERT_EQ(hits[i].load(), 1) << "index " << i;
  }
}

TEST_P(JobsRangeTest, ScheduledJobRunsEveryIndexOnce) {
  const RangeCase c = GetParam();
  std::vector<std::atomic<int>> hits(static_cast<size_t>(c.count));
  std::atomic<bool> chunksOk{true};
  JobHandle handle = ScheduleParallelFor(c.count, c.grain, [&](int64_t begin, int64_t end) {
    // Chunks may run at the same time, so the flag is atomic and is only ever cleared. The test
    // begin < end also rules out empty chunks.
    if (!(0 <= begin && begin < end && end <= c.count)) chunksOk = false;
    // With 7 indices and grain 3, the chunk [0, 3) passes and [0, 4) fails.
    if (c.grain > 0 && end - begin > c.grain) chunksOk = false;
    for (int64_t i = begin; i < end; ++i) hits[static_cast<size_t>(i)].fetch_add(1);
  });
  EXPECT_TRUE(handle.IsScheduled());
  handle.Complete();
  EXPECT_FALSE(handle.IsScheduled());
  ExpectEachIndexOnce(hits, chunksOk);
}

TEST_P(JobsRangeTest, ParallelForRunsEveryIndexOnce) {
  const RangeCase c = GetParam();
  std::vector<std::atomic<int>> hits(static_cast<size_t>(c.count));
  std::atomic<bool> chunksOk{true};
  ParallelFor(c.count, c.grain, [&](int64_t begin, int64_t end) {
    if (!(0 <= begin && begin < end && end <= c.count)) chunksOk = false;
    for (int64_t i = begin; i < end; ++i) hits[static_cast<size_t>(i)].fetch_add(1);
  });
  ExpectEachIndexOnce(hits, chunksOk);
}

// One affinity serves loop after loop, over this range and over one of another length.
TEST_P(JobsRangeTest, ParallelForWithAffinityRunsEveryIndexOnceInEveryLoop) {
  const RangeCase c = GetParam();
  const int64_t grain = std::max<int64_t>(c.grain, 1);
  LoopAffinity affinity;
  // A count of 7 gives loops of 7, 7, 4 and 7: a repeat, a shorter range, then the longer one
  // again. With a count of 1 all four have length 1.
  for (const int64_t count : {c.count, c.count, c.count / 2 + 1, c.count}) {
    std::vector<std::atomic<int>> hits(static_cast<size_t>(count));
    std::atomic<bool> chunksOk{true};
    ParallelFor(
        count, grain,
        [&](int64_t begin, int64_t end) {
          if (!(0 <= begin && begin < end && end <= count)) chunksOk = false;
          for (int64_t i = begin; i < end; ++i) hits[static_cast<size_t>(i)].fetch_add(1);
        },
        affinity);
    ExpectEachIndexOnce(hits, chunksOk);
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, JobsRangeTest,
                         ::testing::Values(RangeCase{1, 0}, RangeCase{7, 3}, RangeCase{1000, 0},
                                           RangeCase{100000, 0}, RangeCase{100000, 1},
                                           RangeCase{100003, 1024}, RangeCase{5, 100}),
                         [](const ::testing::TestParamInfo<RangeCase>& info) {
                           // gtest needs unique names of letters, digits and underscores; the
                           // grain tells 100000_grain0 from 100000_grain1.
                           return std::to_string(info.param.count) + "_grain" +
                                  std::to_string(info.param.grain);
                         });

TEST(JobsTest, EmptyRangeNeverCallsTheBody) {
  std::atomic<int> calls{0};
  JobHandle handle = ScheduleParallelFor(0, 0, [&](int64_t, int64_t) { ++calls; });
  handle.Complete();
  ParallelFor(0, 16, [&](int64_t, int64_t) { ++calls; });
  EXPECT_EQ(calls.load(), 0);
}

TEST(JobsTest, CompleteTwiceAndOnAnEmptyHandleIsFine) {
  std::atomic<int64_t> sum{0};
  JobHandle handle = ScheduleParallelFor(100, 0, [&](int64_t b, int64_t e) {
    for (int64_t i = b; i < e; ++i) sum += i;
  });
  handle.Complete();
  handle.Complete();
  // 0 + 1 + ... + 99 is 99 x 100 / 2 = 4950; a second Complete that ran the job again would make
  // it 9900.
  EXPECT_EQ(sum.load(), 4950);
  JobHandle empty;
  EXPECT_FALSE(empty.IsScheduled());
  empty.Complete();
}

TEST(JobsTest, HandleDestructorWaitsForTheJob) {
  std::atomic<int> done{0};
  {
    // Grain 1 turns the eight indices into eight calls. The sleep makes it likely that some are
    // unfinished when the scope ends, so a destructor that did not wait would leave done below 8.
    JobHandle handle = ScheduleParallelFor(8, 1, [&](int64_t, int64_t) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ++done;
    });
  }
  EXPECT_EQ(done.load(), 8);
}

TEST(JobsTest, AssigningOverAHandleCompletesItsJobFirst) {
  std::atomic<int> first{0};
  JobHandle handle = ScheduleParallelFor(4, 1, [&](int64_t, int64_t) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ++first;
  });
  // The new job never touches first, so a count of 4 right after this line means the old job had
  // finished.
  handle = ScheduleParallelFor(1, 0, [](int64_t, int64_t) {});
  EXPECT_EQ(first.load(), 4);
  JobHandle moved(std::move(handle));
  EXPECT_TRUE(moved.IsScheduled());
  EXPECT_FALSE(handle.IsScheduled());  // NOLINT(bugprone-use-after-move): moved-from is empty
}

TEST(JobsTest, OneWorkerThreadRunsEverythingOnOneThread) {
  SetMaxWorkerThreads(1);
  std::mutex mutex;
  std::set<std::thread::id> threads;
  ParallelFor(10000, 1, [&](int64_t, int64_t) {
    // If the limit failed and chunks ran on several threads, the lock keeps the set intact so that
    // its size can show it.
    std::lock_guard<std::mutex> lock(mutex);
    threads.insert(std::this_thread::get_id());
  });
  SetMaxWorkerThreads(0);
  EXPECT_EQ(threads.size(), 1u);
  // Back to the default: the job still covers its range.
  std::atomic<int> calls{0};
  // Adding up chunk lengths gives 1000 however the range is split.
  ParallelFor(1000, 1, [&](int64_t b, int64_t e) { calls += static_cast<int>(e - b); });
  EXPECT_EQ(calls.load(), 1000);
}

}  // namespace
}  // namespace valdrek
