#pragma once
// The energy a step's title line carries, and the energy units the program converts between.
// Every part of the program that needs a step's energy (the monitor file, inserted steps, the
// plots) reads it here, so all of them agree on which titles carry one.

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

enum class EnergyUnit { KcalPerMol, KjPerMol, ElectronVolt, Hartree };

struct StepEnergy {
  double value = 0;
  EnergyUnit unit = EnergyUnit::KcalPerMol;
  // An inserted step's energy, interpolated between its neighbours: no computed energy.
  bool interpolated = false;
  bool operator==(const StepEnergy&) const = default;
};

// What ends the title of an inserted step: the energy before it was interpolated, not computed.
inline constexpr std::string_view kInterpolatedEnergyEnd = " KCAL (interpolated)";

// The energy of a title line, tried in this order:
//  - an inserted step's title, ending in kInterpolatedEnergyEnd: the number before it, in
//    kcal/mol, marked interpolated (whatever the kept start of the title holds);
//  - `energy: E` as xtb writes it (" energy: -12.345678 gnorm: ..."), in hartree;
//  - an `energy=E` key of an extended XYZ comment line, in eV;
//  - `Coordinates from ... E -76.123`, in hartree;
//  - `HEAT OF FORMATION =` followed by a number and `KCAL`, anywhere in the line (MOPAC's
//    heat lines and the titles of its own path files), in kcal/mol, 0 included;
//  - otherwise characters 26 to 42 read as a leading number, in kcal/mol, as the program's
//    own converted and inserted steps carry it; a value of 0 there, or no number, is no
//    energy. The vibration frames' "Frequency of vibration = " titles carry a frequency
//    there, not an energy.
// Nothing when the title carries none: never a made-up 0. Nor when the number found is not
// finite in every unit (1e999, or 1e308 eV, which is infinite in kcal/mol): `refused` (when
// given) then tells so.
std::optional<StepEnergy> ReadStepEnergy(std::string_view title, bool* refused = nullptr);

// `value` in `from` expressed in `to`.
double ConvertEnergy(double value, EnergyUnit from, EnergyUnit to);

// "kcal/mol", "kJ/mol", "eV", "hartree".
std::string EnergyUnitName(EnergyUnit unit);

// The decimal places MOPAC's listings give an energy in the unit: kcal/mol 5, kJ/mol 4,
// eV 6 (and hartree 8), to which labels and tables round it.
int EnergyDecimals(EnergyUnit unit);

}  // namespace quorvel
