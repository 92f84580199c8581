#pragma once
// The least a load of a multi-step XYZ file must do, written as plainly as it can be done
// fast, for the load benchmark to measure against: the file mapped, its step blocks found,
// then in parallel (OpenMP) every number of every atom line read to a float and the bonds
// of every step found through a grid of cells. Nothing is kept but the counts.

#include <cstdint>
#include <string>

namespace quorvel::bench {

struct MinimalCounts {
  std::int32_t atoms = 0;
  std::int64_t steps = 0;
  std::int64_t numbers = 0;  // numbers read from atom lines
  std::int64_t bonds = 0;    // bonds of all steps
  double checksum = 0;       // sum of the numbers, so no read can be left out
  bool ok = false;           // false when the file could not be mapped
};

// Reads a file of steps with equal atom counts (as the benchmark generator writes them).
MinimalCounts MinimalRead(const std::string& path);

}  // namespace quorvel::bench
