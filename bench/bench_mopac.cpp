// The MOPAC readers on listings of the largest size the tables take (a reaction path of 250
// points of 100 atoms; a FORCE run of 100 atoms), against the baseline of reading the same
// file line by line, measured in the same run. The MOPAC v22 rows convert the largest real
// listings of that version (a path of 13 points, a FORCE run of butane) against one plain
// line-reading pass over the same file ("x_baseline"). The structure rows read MOPAC files as
// the viewer opens them (the largest listing of MOPAC's test suite, the largest listing of
// the daily runs, a 2-D grid built from its 49 Z-matrices), each against its own plain pass.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iomanip>
#include <sstream>
#include <string>

#include "BenchTiming.h"
#include "model/AppState.h"
#include "mopac/Mopac22Path.h"
#include "mopac/MopacScan.h"
#include "mopac/MopacStructures.h"
#include "mopac/ReactionPath.h"
#include "mopac/VibrationReader.h"
#include "platform/Files.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"

namespace {

using namespace quorvel;

// `value` right-aligned in `width` characters with `decimals` digits after the point.
std::string Num(double value, int width, int decimals) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(decimals) << std::setw(width) << value;
  return s.str();
}

std::filesystem::path BenchDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / "quorvel-bench-mopac";
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// A reaction-path listing of `points` points of `atoms` atoms in MOPAC's layout.
std::string MakePathListing(int atoms, int points) {
  std::string s =
      " ***\n ** MOPAC FOR BENCHMARKS **\n ***\n\n           POINTS ON REACTION COORDINATE\n";
  std::string line(10, ' ');
  for (int p = 0; p < points; ++p) {
    line += Num(p * 1.0, 8, 2);
    if ((p + 1) % 13 == 0 || p + 1 == points) {
      s += line + "\n";
      line.assign(10, ' ');
    }
  }
  s += " PM3\n Benchmark path\n\n    ATOM\n   NUMBER\n    (I)\n\n";
  for (int a = 0; a < atoms; ++a) s += "      1      C         1.54000  *\n";
  s += "\n";
  for (int p = 0; p < points; ++p) {
    s += "          FINAL HEAT OF FORMATION =" + Num(-10.0 - p * 0.01, 17, 5) + " KCAL\n\n";
    s += "              NET ATOMIC CHARGES AND DIPOLE CONTRIBUTIONS\n\n"
         "         ATOM NO.   TYPE          CHARGE        ATOM  ELECTRON DENSITY\n";
    for (int a = 0; a < atoms; ++a)
      s += "           1          C" + Num(-0.1052 + a * 0.001, 17, 4) + "          4.1052\n";
    s += "\n          CARTESIAN COORDINATES \n\n    NO.       ATOM               X         Y"
         "         Z\n\n";
    for (int a = 0; a < atoms; ++a)
      s += "     1         C          " + Num(a * 1.5, 10, 4) + Num(p * 0.01, 10, 4) +
           Num(-a * 0.5, 10, 4) + "\n";
    s += "\n";
  }
  return s + " == MOPAC DONE ==\n";
}

// A FORCE listing of `atoms` atoms: orientation, 3N roots in blocks of six.
std::string MakeForceListing(int atoms) {
  std::string s = " ***\n ** MOPAC FOR BENCHMARKS **\n ***\n\n";
  s += "         ORIENTATION OF MOLECULE IN FORCE CALCULATION\n\n    NO.       ATOM         X"
       "         Y         Z\n\n";
  for (int a = 0; a < atoms; ++a)
    s += "     1         6" + Num(a * 1.5, 10, 4) + Num(0.0, 10, 4) + Num(0.5, 10, 4) + "\n";
  s += "\n\n    FIRST DERIVATIVES WILL BE USED IN THE CALCULATION OF SECOND DERIVATIVES\n\n";
  s += "    THE LAST 6 VIBRATIONS ARE THE TRANSLATION AND ROTATION MODES\n\n\n";
  s += "           NORMAL COORDINATE ANALYSIS\n";
  const int rows = 3 * atoms;
  for (int first = 0; first < rows; first += 6) {
    s += first == 0 ? "\n\n\n\n" : "1\n\n\n\n\n";
    s += "    ROOT NO.\n\n       ";
    for (int k = 0; k < 6 && first + k < rows; ++k) s += Num(100.0 + first + k, 12, 5);
    s += "\n  \n";
    for (int r = 0; r < rows; ++r) {
      s += Num(r + 1, 10, 0);
      for (int k = 0; k < 6 && first + k < rows; ++k) s += Num(0.001 * (r + k), 12, 5);
      s += "\n";
      if (r == 39) s += "1\n";
    }
  }
  return s + "\n == MOPAC DONE ==\n";
}

const std::string& PathListing() {
  static const std::string path = [] {
    std::string p = (BenchDir() / "path.out").string();
    ReplaceFileAtomically(p, MakePathListing(100, 250));
    return p;
  }();
  return path;
}

const std::string& ForceListing() {
  static const std::string path = [] {
    std::string p = (BenchDir() / "force.out").string();
    ReplaceFileAtomically(p, MakeForceListing(100));
    return p;
  }();
  return path;
}

void ReadAllLines(benchmark::State& state, const std::string& path, int passes) {
  std::int64_t lines = 0;
  for (auto _ : state) {
    for (int p = 0; p < passes; ++p) {
      LineReader reader;
      reader.Open(path);
      std::string line;
      while (reader.ReadLine(line)) ++lines;
    }
    benchmark::DoNotOptimize(lines);
  }
}

// Baseline: one pass of plain line reading over the path listing.
void BM_PathListingLines(benchmark::State& state) { ReadAllLines(state, PathListing(), 1); }

void RunConversion(benchmark::State& state, bool all) {
  const std::string out = (BenchDir() / "out.xyz").string();
  ConverterFields fields;
  fields.inputDirectory = BenchDir().string();
  fields.inputName = "path.out";
  fields.outputDirectory = BenchDir().string();
  fields.outputName = "out.xyz";
  PathListing();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(out);
    ScriptedDialogs dialogs;
    // The line ends stay as they are (all points only), then no text and no viewer.
    if (all) dialogs.answers.push_back(Answer::No);
    dialogs.answers.push_back(Answer::No);
    dialogs.answers.push_back(Answer::No);
    RecordingProgress progress;
    CountingBusy busy;
    Ui ui{dialogs, progress, busy};
    AppState app;
    NoConverterHooks hooks;
    state.ResumeTiming();
    const ConversionOutcome outcome = all ? ConvertAllPoints(fields, app, ui, hooks)
                                          : ExtractLowestEnergy(fields, app, ui, hooks);
    if (outcome != ConversionOutcome::Finished) state.SkipWithError("conversion stopped");
  }
}

void BM_ConvertAllPoints(benchmark::State& state) { RunConversion(state, true); }
void BM_ExtractLowestEnergy(benchmark::State& state) { RunConversion(state, false); }

// Baseline: four passes of plain line reading, as many as the vibration reader makes.
void BM_ForceListingLines4(benchmark::State& state) { ReadAllLines(state, ForceListing(), 4); }

void BM_ReadVibrationFile(benchmark::State& state) {
  ForceListing();
  for (auto _ : state) {
    ScriptedDialogs dialogs;
    auto data = ReadVibrationFile(ForceListing(), dialogs);
    if (!data) state.SkipWithError("not read");
    benchmark::DoNotOptimize(data);
  }
}

// The largest MOPAC v22 listings kept with the tests.
std::string Mopac22Listing(const char* name) {
  return std::string(QUORVEL_MOPAC22_DIR) + "/" + name;
}

std::int64_t PlainPass(const std::string& path) {
  std::int64_t lines = 0;
  LineReader reader;
  reader.Open(path);
  std::string line;
  while (reader.ReadLine(line)) ++lines;
  return lines;
}

void BM_Mopac22PathLines(benchmark::State& state) {
  const std::string path = Mopac22Listing("path_methanol_torsion.out");
  bench::Measure(state, "v22_path_lines", "", [&] { benchmark::DoNotOptimize(PlainPass(path)); });
}

// The conversion pass of ConvertAllPoints: the table, the geometry and every point read and
// turned into the text of the output's steps.
void BM_Mopac22PathConversion(benchmark::State& state) {
  const std::string path = Mopac22Listing("path_methanol_torsion.out");
  bench::Measure(state, "v22_path_conversion", "v22_path_lines", [&] {
    ScriptedDialogs dialogs;
    LineReader reader;
    reader.Open(path);
    const std::int32_t points = CountReactionPoints(reader, dialogs);
    const std::int32_t atoms = ReadMopac22GeometryAtomCount(reader, dialogs);
    std::string text;
    const PointScan scan =
        ReadMopac22ReactionPoints(reader, points, atoms, [&](std::int32_t, const ReactionPoint& p) {
          text += PointStepText(atoms, AllPointsTitle(p.HeatLine), p);
        });
    if (scan.fault != PointFault::None || points != 13) state.SkipWithError("not converted");
    benchmark::DoNotOptimize(text);
  });
}

// The whole operation, with its checks of the line ends, the banner and the end marker (each
// a pass of its own) and the write of the output.
void BM_Mopac22ConvertAllPoints(benchmark::State& state) {
  const std::filesystem::path dir = BenchDir() / "v22";
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(Mopac22Listing("path_methanol_torsion.out"), dir / "path.out",
                             std::filesystem::copy_options::overwrite_existing);
  ConverterFields fields{dir.string(), "path.out", dir.string(), "out.xyz", "1"};
  bench::Measure(state, "v22_convert_all_points", "v22_path_lines", [&] {
    std::filesystem::remove(dir / "out.xyz");
    ScriptedDialogs dialogs;  // every question gets No: the line ends stay, nothing is shown
    RecordingProgress progress;
    CountingBusy busy;
    Ui ui{dialogs, progress, busy};
    AppState app;
    NoConverterHooks hooks;
    if (ConvertAllPoints(fields, app, ui, hooks) != ConversionOutcome::Finished)
      state.SkipWithError("conversion stopped");
  });
}

void BM_Mopac22ForceLines(benchmark::State& state) {
  const std::string path = Mopac22Listing("force_butane.out");
  bench::Measure(state, "v22_force_lines", "", [&] { benchmark::DoNotOptimize(PlainPass(path)); });
}

// The FORCE run read and vibration 1 turned into the text of its 20 frames.
void BM_Mopac22VibrationConversion(benchmark::State& state) {
  const std::string path = Mopac22Listing("force_butane.out");
  bench::Measure(state, "v22_vibration_conversion", "v22_force_lines", [&] {
    ScriptedDialogs dialogs;
    const auto data = ReadVibrationFile(path, dialogs);
    if (!data || data->ModeCount != 36)
      state.SkipWithError("not read");
    else
      benchmark::DoNotOptimize(VibrationAnimationText(*data, 0));
  });
}

// The plain pass over a MOPAC file, and the file read as the viewer opens it: the whole
// file, then its structures as XYZ text.
void ReadStructures(benchmark::State& state, const std::string& name, const char* file) {
  const std::string path = std::string(QUORVEL_SHARED_DIR) + "/" + file;
  bench::Measure(state, name + "_lines", "", [&] { benchmark::DoNotOptimize(PlainPass(path)); });
}

void MeasureStructures(benchmark::State& state, const std::string& name, const char* file) {
  const std::string path = std::string(QUORVEL_SHARED_DIR) + "/" + file;
  bench::Measure(state, name + "_structures", name + "_lines", [&] {
    const FileContents contents = ReadWholeFile(path);
    const StructureText read = ReadMopacStructures(path, contents.bytes);
    if (read.outcome != StructureText::Outcome::Steps) state.SkipWithError("not read");
    benchmark::DoNotOptimize(read);
  });
}

constexpr const char* kSuiteListing = "mopac-suite/Crambin_1SCF.out";
constexpr const char* kDailyListing = "mopac22-daily/b_irc/irc_h2co_bonds.out";
constexpr const char* kGridListing = "mopac22-daily/e_grid/grid_propanol.out";

void BM_SuiteListingLines(benchmark::State& state) {
  ReadStructures(state, "suite", kSuiteListing);
}
void BM_SuiteListingStructures(benchmark::State& state) {
  MeasureStructures(state, "suite", kSuiteListing);
}
void BM_DailyListingLines(benchmark::State& state) {
  ReadStructures(state, "daily", kDailyListing);
}
void BM_DailyListingStructures(benchmark::State& state) {
  MeasureStructures(state, "daily", kDailyListing);
}
void BM_GridListingLines(benchmark::State& state) { ReadStructures(state, "grid", kGridListing); }
void BM_GridListingStructures(benchmark::State& state) {
  MeasureStructures(state, "grid", kGridListing);
}

BENCHMARK(BM_PathListingLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertAllPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractLowestEnergy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ForceListingLines4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadVibrationFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mopac22PathLines)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_Mopac22PathConversion)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_Mopac22ConvertAllPoints)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_Mopac22ForceLines)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_Mopac22VibrationConversion)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_SuiteListingLines)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_SuiteListingStructures)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_DailyListingLines)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_DailyListingStructures)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_GridListingLines)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_GridListingStructures)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
