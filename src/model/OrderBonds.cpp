#include "model/OrderBonds.h"

#include <algorithm>

#include "model/numbers.h"

namespace quorvel {

void ApplyBondOrders(StructureModel& model) {
  const std::int32_t steps = std::min(model.StepCount, model.BondOrders.Steps());
  for (std::int32_t s = 0; s < steps; ++s)
    if (model.BondOrders.HasStep(s))
      model.Bonds.SetStep(s, BondsFromOrders(model.BondOrders.List(s), model.BondOrderThreshold));
}

bool AskBondOrderThreshold(StructureModel& model, Dialogs& dialogs) {
  const std::string answer =
      dialogs.Prompt(kBondOrderPrompt, kBondOrderTitle, PlainNumber(model.BondOrderThreshold));
  if (answer.empty()) return false;  // Cancel
  std::size_t used = 0;
  const double value = ReadLeadingNumber(answer, &used);
  if (used == 0 || !(value >= 0.1 && value <= 3.0)) {
    dialogs.Inform(kBondOrderRangeMessage);
    return false;
  }
  model.BondOrderThreshold = static_cast<float>(value);
  ApplyBondOrders(model);
  return true;
}

}  // namespace quorvel
