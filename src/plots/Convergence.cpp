#include "plots/Convergence.h"

#include "model/numbers.h"

namespace quorvel {

EnergyProfile ConvergenceProfile(const std::vector<OptimisationCycle>& cycles) {
  // The cycles as steps whose titles carry their heats: the profile reads them as it reads
  // any sequence's, so both plots agree on extremes and the base.
  StructureModel steps;
  steps.StepCount = static_cast<std::int32_t>(cycles.size());
  for (const OptimisationCycle& c : cycles)
    steps.StepTitle.push_back("HEAT OF FORMATION = " + PlainNumber(c.heat) + " KCAL");
  return BuildEnergyProfile(steps, EnergyUnit::KcalPerMol, EnergyBase::First);
}

std::string ConvergenceCsv(const std::vector<OptimisationCycle>& cycles) {
  std::string text = "cycle,heat (kcal/mol),gradient (kcal/mol/A)\n";
  for (std::size_t i = 0; i < cycles.size(); ++i)
    text += IntegerText(static_cast<std::int64_t>(i) + 1) + "," + PlainNumber(cycles[i].heat) +
            "," + PlainNumber(cycles[i].gradient) + "\n";
  return text;
}

}  // namespace quorvel
