#pragma once
// The numbers of the energy profile and the measurements along the steps of the loaded
// sequence: each step's energy read from its title, converted to the unit shown and made
// relative to the first or the lowest step, and the distances, angles and dihedral of the
// monitored atoms in every step.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/PickState.h"
#include "model/StepEnergy.h"
#include "model/StructureModel.h"

namespace quorvel {

enum class EnergyBase { First, Lowest };

// One measured value along the steps, as the monitor measures it.
struct Measurement {
  std::string name;  // "At1-At2", "At1-At2-At3", "At1-At2-At3-At4"
  std::string unit;  // "A" or "deg."
  // Per step; NaN where the dihedral is "Linear" or the angle "Undefined". The dihedral is
  // continuous from the first step (it may leave -180..180), as a scan through the full turn
  // is plotted in one line.
  std::vector<double> values;
};

struct EnergyProfile {
  std::int32_t steps = 0;
  EnergyUnit unit = EnergyUnit::KcalPerMol;
  EnergyBase base = EnergyBase::First;
  std::vector<double> energy;    // per step, in `unit`, as read; NaN for a step without one
  std::vector<double> relative;  // energy minus the base step's; NaN likewise
  // Per step, 1 where the energy is an inserted step's interpolated one: drawn apart, never
  // the base, the highest or the lowest, and left out of the table.
  std::vector<std::uint8_t> interpolated;
  std::optional<std::int32_t> baseStep, highest, lowest;  // 0-based; none without energies
  // What to tell when a title's energy is beyond what can be plotted (ReadStepEnergy refused
  // it, so the step has none); empty otherwise.
  std::string refusedEnergies;
  // The values the file gives for every step (an IRC's reaction coordinate, a DRC's time and
  // energies), then those of the monitored atoms.
  std::vector<Measurement> measurements;
  int fileAxis = -1;  // the measurement the file names as its x axis; -1 when none
  // The step the file marks (an IRC's transition state) and what it is.
  std::optional<std::int32_t> marked;
  std::string markedName;

  bool HasEnergies() const { return highest.has_value(); }
};

// The profile of every step of `model`. The measurements are the file's own values of every
// step (StepQuantities), then those of the monitor's atoms
// (2, 3 or 4, as MonitorLevel says) while `monitored` holds atoms of the model; the
// dihedral uses the monitor file's threshold, as every table of all steps does.
EnergyProfile BuildEnergyProfile(const StructureModel& model, const PickState& monitored,
                                 EnergyUnit unit, EnergyBase base);

// Only the energies: no atoms monitored.
EnergyProfile BuildEnergyProfile(const StructureModel& model, EnergyUnit unit, EnergyBase base);

// The axis titles: "Relative energy (kcal/mol)", "Step", "At1-At2-At3-At4 (deg.)".
std::string EnergyAxisTitle(const EnergyProfile& profile);
std::string MeasurementAxisTitle(const Measurement& m);

// The table of the plotted numbers: a header line "step,energy,relative energy,unit" and one
// column per measurement ("At1-At2 (A)", ...), then one line per step; a missing value (an
// interpolated energy too) is an empty field. Numbers in the plain decimal form
// (DecimalNumber), energies rounded to the unit's decimals (EnergyDecimals); LF line ends.
std::string EnergyProfileCsv(const EnergyProfile& profile);

}  // namespace quorvel
