#pragma once
// The bonds of the steps that carry bond orders: the pairs of at least the model's
// threshold. Steps without orders keep the bonds perception gave them.

#include "model/StructureModel.h"
#include "platform/Dialogs.h"

namespace quorvel {

// Replaces the bonds of every step with orders by BondsFromOrders at model.BondOrderThreshold.
void ApplyBondOrders(StructureModel& model);

inline constexpr const char* kBondOrderPrompt =
    "Draw a bond where MOPAC's bond order is at least (0.1 to 3; a file without bond orders "
    "keeps the distance rule):";
inline constexpr const char* kBondOrderTitle = "Bond Orders";
inline constexpr const char* kBondOrderRangeMessage =
    "The bond order must be a number from 0.1 to 3.";
// "Bond &Orders..." of Display Opts: asks for the threshold and applies it (it stays for the
// files loaded afterwards). True when the bonds changed.
bool AskBondOrderThreshold(StructureModel& model, Dialogs& dialogs);

}  // namespace quorvel
