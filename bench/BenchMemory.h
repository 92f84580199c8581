#pragma once
// The process's resident memory, for benchmarks that report what an operation needs.

#include <malloc.h>

#include <fstream>
#include <string>
#include <string_view>

#include "model/numbers.h"

namespace quorvel::bench {

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM"); 0 when unavailable.
inline double StatusBytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.compare(0, field.size(), field) == 0 && line.size() > field.size() &&
        line[field.size()] == ':')
      return ReadLeadingNumber(std::string_view(line).substr(field.size() + 1)) * 1024.0;
  }
  return 0;
}

// Resets the peak resident size to the current one, so VmHWM then measures one operation.
// Free memory kept by the allocator is given back first: reused, it would hide the growth.
inline bool ResetPeakRss() {
  ::malloc_trim(0);
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  return static_cast<bool>(clear.flush());
}

}  // namespace quorvel::bench
