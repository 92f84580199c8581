#include "mopac/ReactionPath.h"

#include <vector>

#include "model/ConvertLineEndings.h"
#include "model/numbers.h"
#include "mopac/ListingStructures.h"
#include "mopac/Mopac22Path.h"
#include "mopac/MopacScan.h"
#include "mopac/MopacStopReason.h"
#include "mopac/MopacText.h"
#include "mopac/SteppedPath.h"
#include "platform/BusyPointer.h"
#include "platform/FileErrorText.h"
#include "platform/Files.h"

namespace quorvel {
using namespace mopac;
namespace {

enum class Operation { AllPoints, Highest, Lowest, PointNumber };

struct Paths {
  std::string input, output;
};

// The checks before anything is read: names, extension, output and input files and, for
// the all-points conversion, the line-ending check of the input.
CheckResult Prepare(Operation op, const ConverterFields& fields, AppState& app, Ui& ui,
                    Paths& paths) {
  // Two of the four operations end these two messages with a full stop.
  const bool stop = op == Operation::Lowest || op == Operation::PointNumber;
  if (fields.inputName.empty()) {
    ui.dialogs.Inform(stop ? "Please enter input file." : "Please enter input file");
    return CheckResult::Stop;
  }
  paths.input = JoinPath(fields.inputDirectory, fields.inputName);
  if (fields.outputName.empty()) {
    ui.dialogs.Inform(stop ? "Please enter output file." : "Please enter output file");
    return CheckResult::Stop;
  }
  paths.output = JoinPath(fields.outputDirectory, fields.outputName);
  app.CurrentFile = paths.output;

  const std::string& out = paths.output;
  if (out.size() < 4 || out.compare(out.size() - 4, 4, ".xyz") != 0) {
    if (!ui.dialogs.AskYesNo("The extension should really be .xyz to indicate the file type."
                             "\n\n Continue the conversion anyway?"))
      return CheckResult::Stop;
  }
  // Both checks run, the output first, before either result decides.
  const CheckResult output = CheckOutputFile(paths.output, ui.dialogs);
  if (output == CheckResult::EndProgram) return output;
  const CheckResult input = CheckInputFile(paths.input, ui.dialogs);
  if (input == CheckResult::EndProgram) return input;
  if (output != CheckResult::Go || input != CheckResult::Go) return CheckResult::Stop;

  if (op == Operation::AllPoints) ConvertLineEndings(paths.input, ui);
  return CheckResult::Go;
}

// The messages for points that stop every operation alike.
void ReportPointFault(const PointScan& scan, Dialogs& dialogs) {
  const std::string point = IntegerText(std::int64_t{scan.point} + 1);
  switch (scan.fault) {
    case PointFault::None:
    case PointFault::NoHeatLine:
      return;
    case PointFault::NoCharges:
      dialogs.Inform("Input file does not contain charges. \nChoose another file.");
      return;
    case PointFault::ChargesCut:
      dialogs.Inform("Input file does not hold the net atomic charges of every atom of point " +
                     point + ".\nCheck input file for errors and/or early termination.");
      return;
    case PointFault::ShortChargeLine:
      dialogs.Inform("Input file has a charge line too short to hold a charge (point " + point +
                     ", atom " + IntegerText(std::int64_t{scan.atom} + 1) +
                     ").\nCheck input file for errors.");
      return;
    case PointFault::BadCharge:
      dialogs.Inform("Input file has no number where the charge should be (point " + point +
                     ", atom " + IntegerText(std::int64_t{scan.atom} + 1) +
                     ").\nCheck input file for errors.");
      return;
    case PointFault::ExtraAtoms:
      dialogs.Inform("Input file lists more atoms at point " + point +
                     " than its input geometry holds.\nCheck input file for errors.");
      return;
    case PointFault::NoCoordinates:
      dialogs.Inform("Input file does not contain cartesian coordinates. \nChoose another file.");
      return;
    case PointFault::CoordinatesCut:
      dialogs.Inform("Input file does not hold the cartesian coordinates of every atom of point " +
                     point + ".\nCheck input file for errors and/or early termination.");
      return;
  }
}

// A point after the first that lacks its coordinates or charges, or holds them only in part:
// the listing was cut short there (or damaged), and the complete points before it are kept.
bool CutShort(const PointScan& scan) {
  if (scan.point == 0) return false;
  switch (scan.fault) {
    case PointFault::NoCharges:
    case PointFault::ChargesCut:
    case PointFault::NoCoordinates:
    case PointFault::CoordinatesCut:
      return true;
    default:
      return false;
  }
}

std::string SalvagedPointsText(std::int32_t incomplete, std::int32_t pointCount) {
  const std::string kept = IntegerText(incomplete);
  return "Point " + IntegerText(std::int64_t{incomplete} + 1) + " of " + IntegerText(pointCount) +
         " is incomplete in the input file; " +
         (incomplete == 1 ? "the complete point before it has"
                          : "the " + kept + " complete points before it have") +
         " been extracted.\nCheck input file for errors and/or early termination.";
}

// Moves the finished text into place; false after a message when it cannot be written.
bool WriteOutput(const std::string& path, const std::string& text, Dialogs& dialogs) {
  const FileError error = ReplaceFileAtomically(path, text);
  if (!error) return true;
  dialogs.Inform(CannotWriteText("output file", path, error) +
                 "\nNothing was changed; check the directory and the free space, then try again.");
  return false;
}

// The rules of one dialect: both read the table of points alike, then the geometry and the
// points each their own way into the same ReactionPoint.
struct PathReader {
  std::int32_t (*geometryAtomCount)(LineReader&, Dialogs&);
  PointScan (*points)(LineReader&, std::int32_t, std::int32_t,
                      const std::function<void(std::int32_t, const ReactionPoint&)>&);
};

const PathReader& PathReaderFor(MopacDialect dialect) {
  static const PathReader mopac7{ReadGeometryAtomCount, ReadReactionPoints};
  static const PathReader mopac22{ReadMopac22GeometryAtomCount, ReadMopac22ReactionPoints};
  return dialect == MopacDialect::Mopac22 ? mopac22 : mopac7;
}

const char* const kNoHeatText =
    "Input file does not contain final heat of formation. \n"
    "Choose another file.";

// The conversions of a path stepped with STEP=/POINT= (or a grid), whose points are built
// from their Z-matrices. False when the listing is no such path; otherwise `written` says
// whether the output was written (after a message when it was not).
bool ConvertSteppedPath(Operation op, const ConverterFields& fields, const Paths& paths,
                        Dialogs& dialogs, bool& written) {
  const FileContents file = ReadWholeFile(paths.input);
  if (file.error) return false;  // the line reader reports it
  const SteppedPath path = ReadSteppedPath(SplitListingLines(file.bytes));
  if (path.variables == 0) return false;
  written = false;
  if (!path.problem.empty()) {
    dialogs.Inform("This listing's stepped path cannot be read: " + path.problem + ".");
    return true;
  }
  const std::vector<TitledStructure> steps = SteppedPathSteps(path);
  if (steps.empty()) {
    dialogs.Inform(kNoHeatText);
    return true;
  }
  const auto count = static_cast<std::int32_t>(steps.size());
  std::vector<TitledStructure> chosen;
  if (op == Operation::AllPoints) {
    chosen = steps;
  } else if (op == Operation::PointNumber) {
    const std::int64_t n = BankersRound(ReadLeadingNumber(fields.pointNumber));
    if (n < 1 || n > count) {
      dialogs.Inform("Step number out of range\nValid numbers are 1 to  " + IntegerText(count) +
                     ".\nPlease try again.");
      return true;
    }
    chosen = {steps[static_cast<std::size_t>(n - 1)]};
  } else {
    std::size_t best = 0;
    for (std::size_t p = 1; p < path.points.size(); ++p) {
      const double heat = path.points[p].heat, bestHeat = path.points[best].heat;
      // Strict comparisons: among equal energies the first point wins.
      if (op == Operation::Highest ? heat > bestHeat : heat < bestHeat) best = p;
    }
    chosen = {steps[best]};
  }
  written = WriteOutput(paths.output, StructuresAsXyz(chosen, "\r\n"), dialogs);
  return true;
}

// Reads the points and writes the output; true when it was written.
bool ReadAndWrite(Operation op, const ConverterFields& fields, const Paths& paths, Ui& ui,
                  CheckResult& check) {
  BusyPointer busy(ui.busy);
  ListingDialect dialect;
  check = CheckMopacListing(paths.input, ui.dialogs, &dialect);
  if (check != CheckResult::Go) return false;
  const PathReader& read = PathReaderFor(dialect.dialect);
  if (dialect.dialect == MopacDialect::Mopac22) {
    // A path stepped with STEP=/POINT= prints its points as Z-matrices.
    bool written = false;
    if (ConvertSteppedPath(op, fields, paths, ui.dialogs, written)) return written;
  }

  LineReader reader;
  if (const FileError error = reader.Open(paths.input)) {
    check = ReportInputFileError(paths.input, error, ui.dialogs);
    return false;
  }
  const std::int32_t pointCount = CountReactionPoints(reader, ui.dialogs);
  if (pointCount == 0) return false;
  const std::int32_t atoms = read.geometryAtomCount(reader, ui.dialogs);
  if (atoms == 0) return false;

  std::string text;
  std::vector<ReactionPoint> points;
  const PointScan scan =
      read.points(reader, pointCount, atoms, [&](std::int32_t, const ReactionPoint& p) {
        // The all-points conversion writes each point as soon as it is read.
        if (op == Operation::AllPoints)
          text += PointStepText(atoms, AllPointsTitle(p.HeatLine), p);
        else
          points.push_back(p);
      });
  reader.Close();

  if (scan.fault == PointFault::NoHeatLine) {
    const bool first = scan.point == 0;
    if (op == Operation::AllPoints) {
      if (first) {
        ui.dialogs.Inform(
            "Input file does not contain final heat of formation.\n"
            "Choose another file");
        return false;
      }
      ui.dialogs.Inform(
          "Input files contains some usable data,\n which has been extracted.\n"
          "Check input file for errors and/or early termination.");
    } else if (op == Operation::Highest && !first) {
      ui.dialogs.Inform(
          "Input file contains some data which has been extracted.\n"
          "Check input file for errors and/or early termination.");
    } else {
      ui.dialogs.Inform(kNoHeatText);
      return false;
    }
  } else if (CutShort(scan)) {
    ui.dialogs.Inform(SalvagedPointsText(scan.point, pointCount));
  } else if (scan.fault != PointFault::None) {
    ReportPointFault(scan, ui.dialogs);
    return false;
  }

  if (op != Operation::AllPoints) {
    const auto count = static_cast<std::int32_t>(points.size());
    std::int32_t chosen = 0;
    if (op == Operation::PointNumber) {
      const std::int64_t n = BankersRound(ReadLeadingNumber(fields.pointNumber));
      if (n < 1 || n > count) {
        ui.dialogs.Inform("Step number out of range\nValid numbers are 1 to  " +
                          IntegerText(count) + ".\nPlease try again.");
        return false;
      }
      chosen = static_cast<std::int32_t>(n - 1);
    } else {
      float best = HeatOfFormation(points[0].HeatLine);
      for (std::int32_t p = 1; p < count; ++p) {
        const float energy = HeatOfFormation(points[static_cast<std::size_t>(p)].HeatLine);
        // Strict comparisons: among equal energies the first point wins.
        if (op == Operation::Highest ? energy > best : energy < best) {
          best = energy;
          chosen = p;
        }
      }
    }
    const ReactionPoint& point = points[static_cast<std::size_t>(chosen)];
    text = PointStepText(atoms, ExtractedTitle(point.HeatLine), point);
  }
  return WriteOutput(paths.output, text, ui.dialogs);
}

// ReadAndWrite, with MOPAC's own reason quoted in the message that refuses a listing MOPAC
// stopped with an error.
bool ConvertAndWrite(Operation op, const ConverterFields& fields, const Paths& paths, Ui& ui,
                     CheckResult& check) {
  StopReasonDialogs quoting(ui.dialogs, MopacStopReason(paths.input));
  Ui quotingUi{quoting, ui.progress, ui.busy};
  const bool written = ReadAndWrite(op, fields, paths, quotingUi, check);
  quoting.Release(!written);
  return written;
}

ConversionOutcome RunConversion(Operation op, const ConverterFields& fields, AppState& app, Ui& ui,
                                ConverterHooks& hooks) {
  Paths paths;
  const CheckResult prepared = Prepare(op, fields, app, ui, paths);
  if (prepared == CheckResult::EndProgram) return ConversionOutcome::EndProgram;
  if (prepared != CheckResult::Go) return ConversionOutcome::Stopped;

  CheckResult check = CheckResult::Go;
  if (!ConvertAndWrite(op, fields, paths, ui, check))
    return check == CheckResult::EndProgram ? ConversionOutcome::EndProgram
                                            : ConversionOutcome::Stopped;

  // The pointer is normal again here (the busy guard has gone).
  if (ui.dialogs.AskYesNo("All finished\n Do you want to read " + paths.output, "View Output?"))
    hooks.ShowTextFile(paths.output, kConversionViewChunk);
  if (ui.dialogs.AskYesNo("Do you wish to view the output structure(s)?", "View Output structure?"))
    hooks.ShowViewer();
  return ConversionOutcome::Finished;
}

}  // namespace

ConversionOutcome ConvertAllPoints(const ConverterFields& fields, AppState& app, Ui& ui,
                                   ConverterHooks& hooks) {
  return RunConversion(Operation::AllPoints, fields, app, ui, hooks);
}

ConversionOutcome ExtractHighestEnergy(const ConverterFields& fields, AppState& app, Ui& ui,
                                       ConverterHooks& hooks) {
  return RunConversion(Operation::Highest, fields, app, ui, hooks);
}

ConversionOutcome ExtractLowestEnergy(const ConverterFields& fields, AppState& app, Ui& ui,
                                      ConverterHooks& hooks) {
  return RunConversion(Operation::Lowest, fields, app, ui, hooks);
}

ConversionOutcome ExtractPointNumber(const ConverterFields& fields, AppState& app, Ui& ui,
                                     ConverterHooks& hooks) {
  return RunConversion(Operation::PointNumber, fields, app, ui, hooks);
}

}  // namespace quorvel
