#include "model/ParallelSteps.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace quorvel {

int WorkerCount() {
  // The cores this process may run on (taskset, a container's share), not all the machine's.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
    return std::max(1, CPU_COUNT(&allowed));
  return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

void ForEachStepInParallel(std::int32_t begin, std::int32_t end, int workers,
                           const std::function<void(std::int32_t step, int worker)>& body) {
  const std::int64_t steps = std::int64_t{end} - begin;
  if (steps <= 0) return;
  workers = static_cast<int>(std::clamp<std::int64_t>(workers, 1, steps));

  std::atomic<std::int64_t> next{begin};
  std::atomic<bool> stop{false};
  std::mutex errorLock;
  std::exception_ptr error;
  // Many small steps are handed out a few at a time, so the threads seldom meet at the
  // counter; each worker still runs its steps in increasing order.
  const std::int64_t batch = std::clamp<std::int64_t>(steps / (std::int64_t{workers} * 64), 1, 64);
  auto run = [&](int worker) {
    while (!stop.load(std::memory_order_relaxed)) {
      const std::int64_t first = next.fetch_add(batch, std::memory_order_relaxed);
      if (first >= end) return;
      const std::int64_t last = std::min<std::int64_t>(end, first + batch);
      for (std::int64_t step = first; step < last && !stop.load(std::memory_order_relaxed);
           ++step) {
        try {
          body(static_cast<std::int32_t>(step), worker);
        } catch (...) {
          const std::lock_guard<std::mutex> hold(errorLock);
          if (!error) error = std::current_exception();
          stop.store(true);
        }
      }
    }
  };

  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(workers - 1));
  try {
    for (int w = 1; w < workers; ++w) threads.emplace_back(run, w);
  } catch (const std::system_error&) {
    // No more threads to be had: the ones started, and this one, do the work.
  }
  run(0);
  for (std::thread& t : threads) t.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace quorvel
