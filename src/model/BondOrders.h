#pragma once
// Bond orders a calculation gave for some steps (MOPAC's BONDS), kept as a sparse list per
// step: only the pairs worth keeping, never the dense triangle (half a million values for
// 1,000 atoms). A step without orders keeps an empty list and is bonded by distance.

#include <cstdint>
#include <span>
#include <vector>

#include "model/BondTables.h"

namespace quorvel {

// Orders below this are not kept: no drawing threshold the program offers goes lower.
inline constexpr float kSmallestKeptBondOrder = 0.1F;
// The default of the order from which a pair is drawn as bonded.
inline constexpr float kDefaultBondOrderThreshold = 0.3F;

struct BondOrder {
  std::int32_t first = 0;  // 0-based atoms, first < second
  std::int32_t second = 0;
  float order = 0;
  bool operator==(const BondOrder&) const = default;
};

class BondOrderTables {
 public:
  // Sizes the tables for `steps` steps, none of them with orders.
  void Reset(std::int32_t steps);
  // The orders of one step; pairs are stored smaller atom first, sorted by first then second
  // atom. A step out of range is ignored.
  void SetStep(std::int32_t step, std::vector<BondOrder> orders);
  // True when the step has orders of its own.
  bool HasStep(std::int32_t step) const;
  bool Empty() const;  // no step has orders
  std::span<const BondOrder> List(std::int32_t step) const;
  // The order of a pair in a step; 0 when the step lists none for it.
  float Order(std::int32_t i, std::int32_t j, std::int32_t step) const;
  std::int32_t Steps() const { return static_cast<std::int32_t>(steps_.size()); }

 private:
  std::vector<std::vector<BondOrder>> steps_;
  std::vector<bool> given_;
};

// The bonds of a step drawn by its orders: the pairs of order `threshold` or more, in
// bond-list order.
std::vector<BondPair> BondsFromOrders(std::span<const BondOrder> orders, float threshold);

}  // namespace quorvel
