#include "model/BondOrders.h"

#include <algorithm>
#include <utility>

namespace quorvel {

void BondOrderTables::Reset(std::int32_t steps) {
  steps_.assign(static_cast<std::size_t>(std::max(steps, 0)), {});
  given_.assign(steps_.size(), false);
}

void BondOrderTables::SetStep(std::int32_t step, std::vector<BondOrder> orders) {
  if (step < 0 || step >= Steps()) return;
  for (BondOrder& o : orders)
    if (o.first > o.second) std::swap(o.first, o.second);
  std::sort(orders.begin(), orders.end(), [](const BondOrder& a, const BondOrder& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
  });
  steps_[static_cast<std::size_t>(step)] = std::move(orders);
  given_[static_cast<std::size_t>(step)] = true;
}

bool BondOrderTables::HasStep(std::int32_t step) const {
  return step >= 0 && step < Steps() && given_[static_cast<std::size_t>(step)];
}

bool BondOrderTables::Empty() const {
  return std::find(given_.begin(), given_.end(), true) == given_.end();
}

std::span<const BondOrder> BondOrderTables::List(std::int32_t step) const {
  if (step < 0 || step >= Steps()) return {};
  return steps_[static_cast<std::size_t>(step)];
}

float BondOrderTables::Order(std::int32_t i, std::int32_t j, std::int32_t step) const {
  if (i > j) std::swap(i, j);
  const std::span<const BondOrder> list = List(step);
  const auto at = std::lower_bound(
      list.begin(), list.end(), BondOrder{i, j, 0}, [](const BondOrder& a, const BondOrder& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
      });
  return at != list.end() && at->first == i && at->second == j ? at->order : 0.0F;
}

std::vector<BondPair> BondsFromOrders(std::span<const BondOrder> orders, float threshold) {
  std::vector<BondPair> bonds;
  for (const BondOrder& o : orders)
    if (o.order >= threshold && o.first != o.second) bonds.push_back({o.first, o.second});
  return bonds;
}

}  // namespace quorvel
