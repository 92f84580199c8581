// `plot FILE OUT [--monitor A B [C [D]]] [--x step|monitor] [--unit kcal|kj|ev] [--size WxH]`:
// the energy profile of FILE as loaded, relative to its first step with an energy, with the
// monitored values of atoms A..D when given; against the step, or with --x monitor against
// the last monitored value (the dihedral of four atoms, the angle of three, the distance of
// two). OUT ending in .csv gets the table, .png, .svg or .pdf the picture.
//
// `spectrum LISTING OUT [--width HW] [--size WxH]`: the IR spectrum of a MOPAC FORCE listing,
// its table or its picture with Lorentzian half-width HW (1/cm).
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "batch/BatchCommands.h"
#include "batch/PlotPictures.h"
#include "model/numbers.h"
#include "mopac/TransitionDipoles.h"
#include "mopac/VibrationReader.h"
#include "platform/FileErrorText.h"
#include "platform/Files.h"
#include "platform/PlainText.h"

namespace quorvel {
namespace {

enum class OutputKind { Table, Picture, Unknown };

OutputKind KindOf(const std::string& path, bool pdfAllowed) {
  const std::string ext = LowerAscii(std::filesystem::path(path).extension().string());
  if (ext == ".csv") return OutputKind::Table;
  if (ext == ".png" || ext == ".svg" || (pdfAllowed && ext == ".pdf")) return OutputKind::Picture;
  return OutputKind::Unknown;
}

int Usage(CommandContext& c, const std::string& why) {
  c.err << "quorvel-batch: " << why << '\n';
  return kExitUsage;
}

bool ReadSize(const std::string& text, PictureSize& size) {
  const std::optional<PictureSize> read = ReadPictureSize(text);
  if (read) size = *read;
  return read.has_value();
}

bool WriteTable(CommandContext& c, const std::string& path, const std::string& text) {
  const FileError error = ReplaceFileAtomically(path, text);
  if (error) {
    c.err << "quorvel-batch: " << CannotWriteText("table", path, error) << '\n';
    return false;
  }
  c.err << "All finished. " << path << " created.\n";
  return true;
}

// Runs the same command in the drawing program beside this one, passing its output on.
int RunInDrawingProgram(CommandContext& c, std::string_view command) {
  std::error_code failed;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
  const std::filesystem::path program = self.parent_path() / kPlotRenderProgram;
  if (failed || !std::filesystem::exists(program)) {
    c.err << "quorvel-batch: pictures are drawn by " << kPlotRenderProgram
          << ", which is not installed beside this program; a .csv table needs no drawing\n";
    return kExitRejected;
  }
  // Everything after "--" is the command's, never an option of the drawing program's.
  QStringList args{QStringLiteral("--"),
                   QString::fromUtf8(command.data(), static_cast<qsizetype>(command.size()))};
  for (const std::string& a : c.args) args << QString::fromStdString(a);
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  process.setProcessEnvironment(env);
  process.start(QString::fromStdString(program.string()), args);
  if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit) {
    c.err << "quorvel-batch: " << kPlotRenderProgram << " did not finish\n";
    return kExitRejected;
  }
  c.out << process.readAllStandardOutput().toStdString();
  c.err << process.readAllStandardError().toStdString();
  return process.exitCode();
}

}  // namespace

int RunPlot(CommandContext& c) {
  const std::string& file = c.args[0];
  const std::string& outPath = c.args[1];
  const OutputKind kind = KindOf(outPath, true);
  if (kind == OutputKind::Unknown)
    return Usage(c, "the output must end in .png, .svg, .pdf or .csv");
  std::vector<std::int64_t> atoms;
  bool xMonitor = false;
  bool xStep = false;  // asked for: otherwise a file's own x axis (an IRC's) is used
  EnergyUnit unit = EnergyUnit::KcalPerMol;
  PictureSize size;
  for (std::size_t i = 2; i < c.args.size(); ++i) {
    const std::string& option = c.args[i];
    const bool hasValue = i + 1 < c.args.size();
    if (option == "--monitor") {
      while (i + 1 < c.args.size() && !c.args[i + 1].starts_with("--") && atoms.size() < 4) {
        std::int64_t a = 0;
        if (!ReadWholeNumberArgument(c.args[i + 1], a))
          return Usage(c, "atom numbers must be whole numbers, not \"" + c.args[i + 1] + "\"");
        atoms.push_back(a);
        ++i;
      }
      if (atoms.size() < 2) return Usage(c, "--monitor needs two, three or four atoms");
    } else if (option == "--x" && hasValue) {
      const std::string& v = c.args[++i];
      if (v != "step" && v != "monitor") return Usage(c, "--x takes step or monitor");
      xMonitor = v == "monitor";
      xStep = v == "step";
    } else if (option == "--unit" && hasValue) {
      const std::string& v = c.args[++i];
      if (v == "kcal") {
        unit = EnergyUnit::KcalPerMol;
      } else if (v == "kj") {
        unit = EnergyUnit::KjPerMol;
      } else if (v == "ev") {
        unit = EnergyUnit::ElectronVolt;
      } else {
        return Usage(c, "--unit takes kcal, kj or ev");
      }
    } else if (option == "--size" && hasValue) {
      if (!ReadSize(c.args[++i], size))
        return Usage(c, "--size takes WxH, 16 to 10000 pixels each");
    } else {
      return Usage(c, "unknown option \"" + option + "\"");
    }
  }
  if (xMonitor && atoms.empty()) return Usage(c, "--x monitor needs --monitor atoms");
  for (std::size_t k = 0; k < atoms.size(); ++k)
    for (std::size_t j = 0; j < k; ++j)
      if (atoms[k] == atoms[j])
        return Usage(c, "atom " + IntegerText(atoms[k]) +
                            " is named twice; the monitor needs different atoms");
  if (kind == OutputKind::Picture && c.pictures == nullptr) return RunInDrawingProgram(c, "plot");

  AppState app;
  if (!LoadForCommand(c, app, file)) return kExitRejected;
  const std::int32_t count = app.model.AtomCount;
  for (std::size_t k = 0; k < atoms.size(); ++k) {
    if (atoms[k] < 1 || atoms[k] > count) {
      c.err << "quorvel-batch: atom " << IntegerText(atoms[k]) << " is out of range; the file has "
            << IntegerText(count) << (count == 1 ? " atom" : " atoms") << '\n';
      return kExitRejected;
    }
    app.picks.PickSlot[k] = static_cast<std::int32_t>(atoms[k]);
  }
  app.picks.MonitorLevel = static_cast<std::int32_t>(atoms.size());
  const EnergyProfile profile = BuildEnergyProfile(app.model, app.picks, unit, EnergyBase::First);
  if (!profile.refusedEnergies.empty()) c.ui.dialogs.Inform(profile.refusedEnergies);
  if (kind == OutputKind::Table)
    return WriteTable(c, outPath, EnergyProfileCsv(profile)) ? kExitOk : kExitRejected;
  if (!profile.HasEnergies() && !xMonitor)
    c.err << "quorvel-batch: no step of " << file << " carries an energy; the plot is empty\n";
  const int x = xMonitor ? static_cast<int>(profile.measurements.size()) - 1
                         : (xStep ? -1 : profile.fileAxis);
  std::string error;
  if (!c.pictures->DrawProfile(profile, x, outPath, size, error)) {
    c.err << "quorvel-batch: " << outPath << " could not be written: " << error << '\n';
    return kExitRejected;
  }
  c.err << "All finished. " << outPath << " created.\n";
  return kExitOk;
}

int RunSpectrum(CommandContext& c) {
  const std::string& listing = c.args[0];
  const std::string& outPath = c.args[1];
  const OutputKind kind = KindOf(outPath, true);
  if (kind == OutputKind::Unknown)
    return Usage(c, "the output must end in .png, .svg, .pdf or .csv");
  double halfWidth = kDefaultHalfWidth;
  PictureSize size;
  for (std::size_t i = 2; i < c.args.size(); ++i) {
    const std::string& option = c.args[i];
    const bool hasValue = i + 1 < c.args.size();
    if (option == "--width" && hasValue) {
      std::size_t used = 0;
      const std::string& v = c.args[++i];
      halfWidth = ReadLeadingNumber(v, &used);
      if (used != v.size() || !(halfWidth >= kMinHalfWidth && halfWidth <= kMaxHalfWidth))
        return Usage(c, "--width takes a half-width from 0.1 to 1000 (1/cm)");
    } else if (option == "--size" && hasValue) {
      if (!ReadSize(c.args[++i], size))
        return Usage(c, "--size takes WxH, 16 to 10000 pixels each");
    } else {
      return Usage(c, "unknown option \"" + option + "\"");
    }
  }
  if (kind == OutputKind::Picture && c.pictures == nullptr)
    return RunInDrawingProgram(c, "spectrum");

  std::optional<VibrationData> data = ReadVibrationFile(listing, c.ui.dialogs);
  if (!data) return kExitRejected;
  TakeTransitionDipoles(listing, data->tables, c.ui.dialogs);
  const std::vector<SpectrumBand> bands = SpectrumBands(data->tables);
  if (bands.empty()) {
    c.err << "quorvel-batch: " << listing << " gives no transition dipoles, so no spectrum\n";
    return kExitRejected;
  }
  if (kind == OutputKind::Table)
    return WriteTable(c, outPath, SpectrumCsv(bands)) ? kExitOk : kExitRejected;
  std::string error;
  if (!c.pictures->DrawSpectrum(bands, halfWidth, outPath, size, error)) {
    c.err << "quorvel-batch: " << outPath << " could not be written: " << error << '\n';
    return kExitRejected;
  }
  c.err << "All finished. " << outPath << " created.\n";
  return kExitOk;
}

int RunGrid(CommandContext& c) {
  const std::string& listing = c.args[0];
  const std::string& outPath = c.args[1];
  const OutputKind kind = KindOf(outPath, true);
  if (kind == OutputKind::Unknown)
    return Usage(c, "the output must end in .csv, .png, .svg or .pdf");
  PictureSize size;
  for (std::size_t i = 2; i < c.args.size(); ++i) {
    const std::string& option = c.args[i];
    if (option == "--size" && i + 1 < c.args.size()) {
      if (!ReadSize(c.args[++i], size))
        return Usage(c, "--size takes WxH, 16 to 10000 pixels each");
    } else {
      return Usage(c, "unknown option \"" + option + "\"");
    }
  }
  if (kind == OutputKind::Picture && c.pictures == nullptr) return RunInDrawingProgram(c, "grid");

  GridSurface surface;
  std::string error;
  if (!ReadGridSurface(listing, surface, error)) {
    c.ui.dialogs.Inform(error);
    return kExitRejected;
  }
  if (kind == OutputKind::Table)
    return WriteTable(c, outPath, GridSurfaceCsv(surface)) ? kExitOk : kExitRejected;
  if (!c.pictures->DrawGridMap(surface, outPath, size, error)) {
    c.err << "quorvel-batch: " << outPath << " could not be written: " << error << '\n';
    return kExitRejected;
  }
  c.err << "All finished. " << outPath << " created.\n";
  return kExitOk;
}

}  // namespace quorvel
