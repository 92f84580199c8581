#include "model/ParallelSteps.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <vector>

#include "common/ChildProcess.h"

namespace quorvel {
namespace {

// A process held to some cores (taskset, a container) starts no more threads than it may
// run at once.
TEST(WorkerCount, FollowsTheCoresTheProcessMayRunOn) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
  const int kept = std::min(2, CPU_COUNT(&allowed));
  const std::optional<std::string> workers =
      test::OutputOfChild([&]() -> std::optional<std::string> {
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0, added = 0; cpu < CPU_SETSIZE && added < kept; ++cpu)
          if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &one);
            ++added;
          }
        if (::sched_setaffinity(0, sizeof one, &one) != 0) return std::nullopt;
        return std::to_string(WorkerCount());
      });
  ASSERT_TRUE(workers);
  EXPECT_EQ(*workers, std::to_string(kept));
}

TEST(ForEachStepInParallel, RunsEveryStepOnceWithWorkersInRange) {
  for (const int workers : {1, 4, 64}) {
    SCOPED_TRACE(workers);
    std::vector<std::atomic<int>> runs(1000);
    std::atomic<bool> workerOutOfRange{false};
    ForEachStepInParallel(100, 1000, workers, [&](std::int32_t step, int worker) {
      if (worker < 0 || worker >= workers) workerOutOfRange = true;
      ++runs[static_cast<std::size_t>(step)];
    });
    for (std::size_t s = 0; s < runs.size(); ++s) EXPECT_EQ(runs[s].load(), s < 100 ? 0 : 1) << s;
    EXPECT_FALSE(workerOutOfRange.load());
  }
  int calls = 0;
  ForEachStepInParallel(5, 5, 8, [&](std::int32_t, int) { ++calls; });
  EXPECT_EQ(calls, 0);
}

TEST(ForEachStepInParallel, AThrowingStepStopsTheWorkAndIsThrownAgain) {
  for (const int workers : {1, 4}) {
    SCOPED_TRACE(workers);
    std::atomic<int> done{0};
    EXPECT_THROW(ForEachStepInParallel(0, 1000, workers,
                                       [&](std::int32_t step, int) {
                                         if (step == 10) throw std::runtime_error("step 11");
                                         ++done;
                                       }),
                 std::runtime_error);
    // On one thread the steps run in order, and none starts after the failure.
    if (workers == 1) {
      EXPECT_EQ(done.load(), 10);
    }
  }
}

}  // namespace
}  // namespace quorvel
