#pragma once
// The bonds of the steps that carry bond orders: the pairs of at least the model's
// threshold. Steps without orders keep the bonds perception gave them.

#include "model/StructureModel.h"

namespace quorvel {

// Replaces the bonds of every step with orders by BondsFromOrders at model.BondOrderThreshold.
void ApplyBondOrders(StructureModel& model);

}  // namespace quorvel
