#pragma once
// Timing for the benchmarks that quote ratios: every measured benchmark keeps its mean
// seconds per iteration under its name, and one measured after its baseline in the same run
// also reports the ratio to it as "x_baseline".

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

#include "model/numbers.h"

namespace quorvel::bench {

// Seconds per iteration of every benchmark that ran, by name, for the ratios and summaries.
inline std::map<std::string, double>& Seconds() {
  static std::map<std::string, double> all;
  return all;
}

inline std::string Whole(std::int64_t n) { return IntegerText(n); }

// Runs `body` once per iteration, keeps the mean time under `name`, and gives the ratio to
// `baseline` when that has run.
template <typename Body>
void Measure(benchmark::State& state, const std::string& name, const std::string& baseline,
             Body&& body) {
  using Clock = std::chrono::steady_clock;
  double total = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    body();
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  const double mean = total / static_cast<double>(state.iterations());
  Seconds()[name] = mean;
  const auto base = Seconds().find(baseline);
  if (!baseline.empty() && base != Seconds().end() && base->second > 0)
    state.counters["x_baseline"] = mean / base->second;
}

}  // namespace quorvel::bench
