#pragma once
// The atoms picked for the geometry monitor. A load empties it.

#include <array>
#include <cstdint>

namespace quorvel {

struct PickState {
  std::array<std::int32_t, 4> PickSlot{};  // 1-based atom numbers, 0 = empty
  std::int32_t PickCount = 0;
  std::int32_t MonitorLevel = 0;  // 0, or 2, 3 or 4 picks completed
  bool MonitorActive = false;

  void Clear() { *this = PickState{}; }
};

}  // namespace quorvel
