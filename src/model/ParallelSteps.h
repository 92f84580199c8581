#pragma once
// Work spread over the processor's cores, one step at a time. The threads are started for
// the work and end with it: none is left waiting (or spinning) between two pieces of work,
// so the processor time spent is the work's own.

#include <cstdint>
#include <functional>

namespace quorvel {

// The number of threads worth starting: the cores the process may run on, at least 1.
int WorkerCount();

// Runs body(step, worker) once for every step in [begin, end) on at most `workers` threads,
// the calling thread among them; `worker` (0 .. workers - 1) names the thread, so each may
// keep working memory of its own. Steps are handed out in increasing order, a few at a time
// when they are many.
// When a body throws, no further steps are started, and the first exception is thrown again
// on the calling thread once every thread has stopped.
void ForEachStepInParallel(std::int32_t begin, std::int32_t end, int workers,
                           const std::function<void(std::int32_t step, int worker)>& body);

}  // namespace quorvel
