#include "model/OrderBonds.h"

#include <algorithm>

namespace quorvel {

void ApplyBondOrders(StructureModel& model) {
  const std::int32_t steps = std::min(model.StepCount, model.BondOrders.Steps());
  for (std::int32_t s = 0; s < steps; ++s)
    if (model.BondOrders.HasStep(s))
      model.Bonds.SetStep(s, BondsFromOrders(model.BondOrders.List(s), model.BondOrderThreshold));
}

}  // namespace quorvel
