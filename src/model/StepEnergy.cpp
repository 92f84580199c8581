#include "model/StepEnergy.h"

#include <cmath>

#include "model/numbers.h"

namespace quorvel {
namespace {

constexpr std::size_t kColumnStart = 25;   // character 26
constexpr std::size_t kColumnLength = 17;  // characters 26 to 42
constexpr std::string_view kVibrationTitle = "Frequency of vibration = ";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The number that leads `text`, when there is one.
std::optional<double> LeadingNumber(std::string_view text) {
  std::size_t used = 0;
  const double value = ReadLeadingNumber(text, &used);
  if (used == 0) return std::nullopt;
  return value;
}

// The number right after `key`, where `key` starts the title or follows a blank.
std::optional<double> NumberAfterWord(std::string_view title, std::string_view key) {
  for (std::size_t at = title.find(key); at != std::string_view::npos;
       at = title.find(key, at + 1)) {
    if (at > 0 && !IsBlank(title[at - 1])) continue;
    std::string_view rest = title.substr(at + key.size());
    if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) rest.remove_prefix(1);
    if (const auto value = LeadingNumber(rest)) return value;
  }
  return std::nullopt;
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// "Coordinates from <job> E <energy>": the last " E " that a number follows.
std::optional<double> CoordinatesFromEnergy(std::string_view title) {
  if (!WithoutLeadingBlanks(title).starts_with("Coordinates from ")) return std::nullopt;
  for (std::size_t at = title.rfind(" E "); at != std::string_view::npos && at > 0;
       at = title.rfind(" E ", at - 1)) {
    if (const auto value = LeadingNumber(title.substr(at + 3))) return value;
  }
  return std::nullopt;
}

std::optional<double> HeatOfFormationEnergy(std::string_view title) {
  constexpr std::string_view kHeat = "HEAT OF FORMATION =";
  const std::size_t at = title.find(kHeat);
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view rest = title.substr(at + kHeat.size());
  std::size_t used = 0;
  const double value = ReadLeadingNumber(rest, &used);
  if (used == 0 || !WithoutLeadingBlanks(rest.substr(used)).starts_with("KCAL"))
    return std::nullopt;
  return value;
}

// The number that ends the text before kInterpolatedEnergyEnd.
std::optional<double> InterpolatedEnergy(std::string_view title) {
  if (!title.ends_with(kInterpolatedEnergyEnd)) return std::nullopt;
  std::string_view before = title.substr(0, title.size() - kInterpolatedEnergyEnd.size());
  const std::size_t blank = before.find_last_of(" \t");
  if (blank == std::string_view::npos) return std::nullopt;
  const std::string_view number = before.substr(blank + 1);
  std::size_t used = 0;
  const double value = ReadLeadingNumber(number, &used);
  if (used == 0 || used != number.size()) return std::nullopt;
  return value;
}

std::optional<double> ColumnEnergy(std::string_view title) {
  if (title.size() <= kColumnStart || title.starts_with(kVibrationTitle)) return std::nullopt;
  const double value = ReadLeadingNumber(title.substr(kColumnStart, kColumnLength));
  if (value == 0) return std::nullopt;
  return value;
}

// Energies of one unit in kcal/mol.
double InKcal(EnergyUnit unit) {
  switch (unit) {
    case EnergyUnit::KcalPerMol:
      return 1.0;
    case EnergyUnit::KjPerMol:
      return 1.0 / 4.184;
    case EnergyUnit::ElectronVolt:
      return 23.060547830619;
    case EnergyUnit::Hartree:
      return 627.5094740631;
  }
  return 1.0;
}

// The energy the rules find, finite or not.
std::optional<StepEnergy> FoundStepEnergy(std::string_view title) {
  if (const auto e = InterpolatedEnergy(title)) return StepEnergy{*e, EnergyUnit::KcalPerMol, true};
  if (const auto e = NumberAfterWord(title, "energy:")) return StepEnergy{*e, EnergyUnit::Hartree};
  if (const auto e = NumberAfterWord(title, "energy=")) {
    return StepEnergy{*e, EnergyUnit::ElectronVolt};
  }
  if (const auto e = CoordinatesFromEnergy(title)) return StepEnergy{*e, EnergyUnit::Hartree};
  if (const auto e = HeatOfFormationEnergy(title)) return StepEnergy{*e, EnergyUnit::KcalPerMol};
  if (const auto e = ColumnEnergy(title)) return StepEnergy{*e, EnergyUnit::KcalPerMol};
  return std::nullopt;
}

}  // namespace

std::optional<StepEnergy> ReadStepEnergy(std::string_view title, bool* refused) {
  if (refused != nullptr) *refused = false;
  const std::optional<StepEnergy> e = FoundStepEnergy(title);
  if (!e) return e;
  for (const EnergyUnit unit : {EnergyUnit::KcalPerMol, EnergyUnit::KjPerMol,
                                EnergyUnit::ElectronVolt, EnergyUnit::Hartree}) {
    if (!std::isfinite(ConvertEnergy(e->value, e->unit, unit))) {
      if (refused != nullptr) *refused = true;
      return std::nullopt;
    }
  }
  return e;
}

double ConvertEnergy(double value, EnergyUnit from, EnergyUnit to) {
  if (from == to) return value;
  return value * InKcal(from) / InKcal(to);
}

std::string EnergyUnitName(EnergyUnit unit) {
  switch (unit) {
    case EnergyUnit::KcalPerMol:
      return "kcal/mol";
    case EnergyUnit::KjPerMol:
      return "kJ/mol";
    case EnergyUnit::ElectronVolt:
      return "eV";
    case EnergyUnit::Hartree:
      return "hartree";
  }
  return "";
}

int EnergyDecimals(EnergyUnit unit) {
  switch (unit) {
    case EnergyUnit::KcalPerMol:
      return 5;
    case EnergyUnit::KjPerMol:
      return 4;
    case EnergyUnit::ElectronVolt:
      return 6;
    case EnergyUnit::Hartree:
      return 8;
  }
  return 5;
}

}  // namespace quorvel
