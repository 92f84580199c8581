#pragma once
// Values a calculation gives for every step beside its geometry: the reaction coordinate of
// a MOPAC IRC, the time and the energies of a DRC. The plots offer them as axes.

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

struct StepQuantity {
  std::string name;            // "Reaction coordinate", "Time", "Kinetic energy"
  std::string unit;            // "A", "fs", "kcal/mol"
  std::vector<double> values;  // per step; NaN where the step has none
  bool axis = false;           // the plot's x axis unless the user picks another
};

}  // namespace quorvel
