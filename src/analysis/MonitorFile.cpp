#include "analysis/MonitorFile.h"

#include <array>
#include <optional>

#include "analysis/GeometryMonitor.h"
#include "analysis/XyzOutput.h"
#include "model/StepEnergy.h"
#include "model/numbers.h"
#include "platform/BusyPointer.h"
#include "platform/FileErrorText.h"
#include "platform/Files.h"

namespace quorvel {

namespace {

// Column widths of a row.
constexpr std::size_t kStepWidth = 9;
constexpr std::size_t kDistanceWidth = 8;
constexpr std::size_t kAngleWidth = 12;
constexpr std::size_t kDihedralWidth = 16;
constexpr std::size_t kEnergyWidth = 16;
constexpr std::size_t kChargeWidth = 9;

// Appends a field padded with blanks to its width; a longer field is kept whole.
void AppendField(std::string& row, std::string_view field, std::size_t width) {
  row += field;
  if (field.size() < width) row.append(width - field.size(), ' ');
}

bool IsAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

}  // namespace

int MonitorFileAtoms(const StructureModel& model, const PickState& picks) {
  if (model.StepCount < 1) return 0;
  int atoms = 3;
  if (picks.MonitorLevel == 2) atoms = 2;
  if (picks.MonitorLevel == 4 && SlotHoldsAtom(picks, model, 3)) atoms = 4;
  for (int k = 0; k < atoms; ++k)
    if (!SlotHoldsAtom(picks, model, k)) return 0;
  return atoms;
}

bool MonitorFileHasAtoms(const StructureModel& model, const PickState& picks) {
  return MonitorFileAtoms(model, picks) != 0;
}

std::string MonitorEnergyField(std::string_view title) {
  const std::optional<StepEnergy> energy = ReadStepEnergy(title);
  // A zero has always meant "no energy" in this column.
  if (!energy || energy->value == 0 || energy->interpolated) return kEnergyNotAvailable;
  return FormatPattern(ConvertEnergy(energy->value, energy->unit, EnergyUnit::KcalPerMol),
                       "#########.000");
}

std::string MonitorFileAtomLine(const StructureModel& model, const PickState& picks) {
  const int atoms = MonitorFileAtoms(model, picks);
  std::string line;
  for (int k = 0; k < atoms; ++k) {
    const std::int32_t number = picks.PickSlot[static_cast<std::size_t>(k)];
    if (k > 0) line += "  ";
    line += "At" + IntegerText(k + 1) + " = ";
    // The symbols as stored for the first step, whatever step is on screen.
    line += model.SymbolText(number - 1, 0);
    line += PrintNumber(static_cast<double>(number));
  }
  return line;
}

std::string MonitorFileHeadingLine(const StructureModel& model, const PickState& picks) {
  switch (MonitorFileAtoms(model, picks)) {
    case 2:
      return kMonitorFileHeading2;
    case 4:
      return kMonitorFileHeading4;
    default:
      return kMonitorFileHeading3;
  }
}

std::string MonitorFileRow(const StructureModel& model, const PickState& picks, std::int32_t step) {
  const int atoms = MonitorFileAtoms(model, picks);
  const bool four = atoms == 4;
  std::array<Point3, 4> p{};
  std::array<double, 4> charge{};
  for (int k = 0; k < atoms; ++k) {
    const std::int32_t atom = picks.PickSlot[static_cast<std::size_t>(k)] - 1;
    p[static_cast<std::size_t>(k)] = ViewPoint(model, atom, step);
    charge[static_cast<std::size_t>(k)] = model.AtomCharge[model.Index(atom, step)];
  }
  const double s = model.ScaleFactor;

  std::string row;
  row.reserve(four ? 128 : 96);
  AppendField(row, FormatPattern(static_cast<double>(step) + 1, "###"), kStepWidth);
  AppendField(row, FormatPattern(MonitorDistance(p[0], p[1], s), "##.000"), kDistanceWidth);
  if (atoms >= 3)
    AppendField(row, FormatPattern(MonitorDistance(p[1], p[2], s), "##.000"), kDistanceWidth);
  if (four)
    AppendField(row, FormatPattern(MonitorDistance(p[2], p[3], s), "##.000"), kDistanceWidth);
  auto angle = [](std::optional<double> degrees) {
    return degrees ? FormatPattern(*degrees, "###.000") : kUndefined;
  };
  if (atoms >= 3) AppendField(row, angle(MonitorAngle(p[0], p[1], p[2])), kAngleWidth);
  if (four) {
    AppendField(row, angle(MonitorAngle(p[1], p[2], p[3])), kAngleWidth);
    const std::optional<double> d = MonitorDihedral(p[0], p[1], p[2], p[3], kFileDihedralThreshold);
    AppendField(row, d ? FormatPattern(*d, "###.000") : kLinear, kDihedralWidth);
  }
  const std::size_t title = static_cast<std::size_t>(step);
  AppendField(row, MonitorEnergyField(title < model.StepTitle.size() ? model.StepTitle[title] : ""),
              kEnergyWidth);
  for (int k = 0; k < atoms; ++k)
    AppendField(row, FormatPattern(charge[static_cast<std::size_t>(k)], "##.000"), kChargeWidth);
  return row;
}

std::string MonitorFileText(const StructureModel& model, const PickState& picks) {
  std::string text;
  text.reserve((static_cast<std::size_t>(model.StepCount) + 2) * 130);
  text += MonitorFileAtomLine(model, picks);
  text += "\r\n";
  text += MonitorFileHeadingLine(model, picks);
  text += "\r\n";
  for (std::int32_t s = 0; s < model.StepCount; ++s) {
    text += MonitorFileRow(model, picks, s);
    text += "\r\n";
  }
  return text;
}

std::string MonitorFilePath(std::string_view directory, std::string_view name) {
  if (IsAbsolutePath(name)) return std::string(name);
  return JoinPath(directory, name);
}

MonitorFileOutcome CreateMonitorFile(const AppState& app, std::string_view directory,
                                     std::string_view name, Ui ui) {
  if (name.empty()) return MonitorFileOutcome::NoName;
  if (!MonitorFileHasAtoms(app.model, app.picks)) {
    ui.dialogs.Warn(kMonitorFileTooFewAtoms);
    return MonitorFileOutcome::TooFewAtoms;
  }
  const std::string path = MonitorFilePath(directory, name);
  FileError error;
  {
    const BusyPointer busy(ui.busy);
    error = ReplaceFileAtomically(path, MonitorFileText(app.model, app.picks));
  }
  if (error) {
    ui.dialogs.Warn(CannotWriteText("monitor file", path, error));
    return MonitorFileOutcome::Failed;
  }
  ui.dialogs.Inform("All finished. " + path + " created.");
  return MonitorFileOutcome::Written;
}

}  // namespace quorvel
