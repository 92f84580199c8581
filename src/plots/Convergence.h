#pragma once
// The convergence of an optimisation as an energy profile: one point per cycle, its heat
// relative to the first cycle's, the highest and lowest marked as for the steps.

#include <vector>

#include "mopac/OptimisationCycles.h"
#include "plots/EnergyProfile.h"

namespace quorvel {

EnergyProfile ConvergenceProfile(const std::vector<OptimisationCycle>& cycles);

// The table: "cycle,heat (kcal/mol),gradient (kcal/mol/A)", one line per cycle.
std::string ConvergenceCsv(const std::vector<OptimisationCycle>& cycles);

}  // namespace quorvel
