// Drawing a step and turning the view, against simple baselines measured in the same run.
//
//   sort_baseline/N:   std::sort of N (depth, number) pairs: the floor of any depth order
//   depth_sorted/N:    DrawDepthSorted in mode Quick into a canvas that paints nothing, so the
//                      painter's order alone is measured; slow_pass/N the same in mode Slow,
//                      with the rim offsets of every bond
//   selection_scan/N:  the same order by the repeated scan the heap replaces (N squared)
//   draw/MODE/N:       DrawStructure into an 800 x 800 image; Quick and Slow are also given
//                      as ratios to mode None of the same size (file order, no sort), Shaded
//                      (lit spheres, shaded sticks, depth cueing) as a ratio to Slow
//   drag_turn/N:       one mouse-drag event: the trackball turn of a 3 x 2 pixel move and the
//                      Slow draw of the turned step into the 800 x 800 image, against
//                      draw/Slow/N of the same step
//   rotate_baseline:   one read-add-write pass over x and y of 1,000 atoms x 1,000 steps
//   rotate_view:       RotateView of the same tables
//
// The molecules come from the XYZ generator and are loaded as the viewer loads a file, so
// radii, colours and bonds are real. Run on one core, e.g. `taskset -c 0 bench_draw`.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchTiming.h"
#include "XyzGenerator.h"
#include "batch/QuietProgress.h"
#include "model/AppState.h"
#include "model/LoadStructureFile.h"
#include "model/numbers.h"
#include "platform/ImageCanvas.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "viewer/MouseGestures.h"
#include "viewer/Renderer.h"
#include "viewer/ViewTransform.h"

namespace {

using quorvel::HiddenLineMode;
using quorvel::bench::Measure;
using quorvel::bench::Seconds;
using quorvel::bench::Whole;

constexpr std::uint64_t kSeed = 20240611;
constexpr int kSizes[] = {100, 1000, 10000};
constexpr int kPixels = 800;

// A canvas that keeps nothing: what is left of a drawing is the work of choosing the order.
class NullCanvas final : public quorvel::Canvas {
 public:
  void SetCoordinates(double, double, double, double) override {}
  quorvel::LogicalFrame Frame() const override { return {}; }
  void Clear() override {}
  void SetBackground(quorvel::Colour) override {}
  void SetDrawColour(quorvel::Colour c) override { colour_ = c; }
  quorvel::Colour DrawColour() const override { return colour_; }
  void SetFillColour(quorvel::Colour) override {}
  void SetDrawWidth(int w) override { width_ = w; }
  int DrawWidth() const override { return width_; }
  void Line(double x1, double, double, double) override { sink_ += x1; }
  void Circle(double x, double, double) override { sink_ += x; }
  void Text(double, double, const std::string&) override {}
  bool SavePicture(const std::string&, quorvel::PictureFormat) override { return false; }
  bool LoadPicture(const std::string&) override { return false; }
  double Sink() const { return sink_; }

 private:
  quorvel::Colour colour_ = quorvel::kWhite;
  int width_ = 1;
  double sink_ = 0;
};

struct Molecule {
  std::unique_ptr<quorvel::AppState> app;
  std::vector<float> depths;  // ViewZ as loaded
};

std::map<int, Molecule>& Molecules() {
  static std::map<int, Molecule> all;
  return all;
}

bool LoadMolecule(int atoms, const std::filesystem::path& dir, std::string& problem) {
  quorvel::XyzGenerator generator(atoms, kSeed);
  const std::string path = (dir / ("draw" + Whole(atoms) + ".xyz")).string();
  if (!generator.WriteFile(path, 1, problem)) return false;
  Molecule m;
  m.app = std::make_unique<quorvel::AppState>();
  quorvel::ScriptedDialogs dialogs;
  quorvel::QuietProgress progress;
  quorvel::QuietBusy busy;
  quorvel::Ui ui{dialogs, progress, busy};
  quorvel::NoLoadHooks hooks;
  m.app->CurrentFile = path;
  if (!quorvel::LoadStructureFile(*m.app, ui, hooks) || !dialogs.messages.empty()) {
    problem = dialogs.messages.empty() ? "the load refused " + path : dialogs.messages[0].text;
    return false;
  }
  m.depths = m.app->model.ViewZ;
  Molecules()[atoms] = std::move(m);
  return true;
}

quorvel::DisplaySettings Settings(HiddenLineMode mode) {
  quorvel::DisplaySettings s;
  s.hiddenLine = mode;
  return s;
}

void BM_SortBaseline(benchmark::State& state, int atoms) {
  const Molecule& m = Molecules().at(atoms);
  std::vector<std::pair<float, int>> keys(m.depths.size());
  Measure(state, "sort_baseline/" + Whole(atoms), "", [&] {
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = {m.depths[i], -static_cast<int>(i)};
    std::sort(keys.begin(), keys.end());
    benchmark::DoNotOptimize(keys.data());
  });
}

void BM_DepthSorted(benchmark::State& state, int atoms, HiddenLineMode mode) {
  const Molecule& m = Molecules().at(atoms);
  NullCanvas canvas;
  const quorvel::DisplaySettings settings = Settings(mode);
  const std::string name =
      (mode == HiddenLineMode::Slow ? "slow_pass/" : "depth_sorted/") + Whole(atoms);
  Measure(state, name, "sort_baseline/" + Whole(atoms),
          [&] { quorvel::DrawDepthSorted(m.app->model, settings, canvas); });
  benchmark::DoNotOptimize(canvas.Sink());
  state.counters["bonds"] = static_cast<double>(m.app->model.BondCount(0));
}

// The order by repeated scanning for the lowest depth not below the last drawn, for comparison.
void BM_SelectionScan(benchmark::State& state, int atoms) {
  const Molecule& m = Molecules().at(atoms);
  const auto n = static_cast<int>(m.depths.size());
  std::vector<char> drawn(m.depths.size());
  std::vector<int> order(m.depths.size());
  Measure(state, "selection_scan/" + Whole(atoms), "sort_baseline/" + Whole(atoms), [&] {
    std::fill(drawn.begin(), drawn.end(), 0);
    float p = -10000.0F;
    int c = 0;
    for (int pass = 0; pass < n; ++pass) {
      float best = 20000.0F;
      for (int j = 0; j < n; ++j) {
        const float z = m.depths[static_cast<std::size_t>(j)];
        if (z <= best && z >= p && drawn[static_cast<std::size_t>(j)] == 0) {
          best = z;
          c = j;
        }
      }
      p = best;
      drawn[static_cast<std::size_t>(c)] = 1;
      order[static_cast<std::size_t>(pass)] = c;
    }
    benchmark::DoNotOptimize(order.data());
  });
}

const char* ModeName(HiddenLineMode mode) {
  switch (mode) {
    case HiddenLineMode::None:
      return "None";
    case HiddenLineMode::Quick:
      return "Quick";
    case HiddenLineMode::Slow:
      return "Slow";
    case HiddenLineMode::Shaded:
      return "Shaded";
  }
  return "";
}

void BM_Draw(benchmark::State& state, int atoms, HiddenLineMode mode) {
  const Molecule& m = Molecules().at(atoms);
  quorvel::ImageCanvas canvas(kPixels, kPixels);
  const double r = static_cast<double>(m.app->model.ViewRange);
  canvas.SetCoordinates(-0.6 * r, 0.6 * r, 1.2 * r, -1.2 * r);
  const quorvel::DisplaySettings settings = Settings(mode);
  const std::string name = std::string("draw/") + ModeName(mode) + "/" + Whole(atoms);
  const std::string baseline =
      mode == HiddenLineMode::Shaded ? "draw/Slow/" + Whole(atoms) : "draw/None/" + Whole(atoms);
  Measure(state, name, baseline, [&] {
    quorvel::DrawStructure(m.app->model, settings, canvas);
    benchmark::DoNotOptimize(canvas.Image().constBits());  // the painter finishes its work
  });
}

// What one drag event costs the viewer: the turn of every atom, then the drawing.
void BM_DragTurn(benchmark::State& state, int atoms) {
  Molecule& m = Molecules().at(atoms);
  quorvel::ImageCanvas canvas(kPixels, kPixels);
  const double r = static_cast<double>(m.app->model.ViewRange);
  canvas.SetCoordinates(-0.6 * r, 0.6 * r, 1.2 * r, -1.2 * r);
  const quorvel::DisplaySettings settings = Settings(HiddenLineMode::Slow);
  // Back and forth, so the step stays in about the orientation draw/Slow/N draws it in.
  double sign = 1;
  Measure(state, "drag_turn/" + Whole(atoms), "draw/Slow/" + Whole(atoms), [&] {
    quorvel::TurnByDrag(m.app->model, 3 * sign, 2 * sign, kPixels / 2.0);
    sign = -sign;
    quorvel::DrawStructure(m.app->model, settings, canvas);
    benchmark::DoNotOptimize(canvas.Image().constBits());
  });
}

struct RotateTables {
  quorvel::StructureModel model;
  RotateTables() {
    model.Resize(1000, 1000);
    for (std::size_t i = 0; i < model.ViewX.size(); ++i) {
      model.ViewX[i] = static_cast<float>(i % 97) * 0.1F;
      model.ViewY[i] = static_cast<float>(i % 89) * -0.1F;
      model.ViewZ[i] = static_cast<float>(i % 83) * 0.05F;
    }
  }
};

RotateTables& Rotation() {
  static RotateTables tables;
  return tables;
}

void BM_RotateBaseline(benchmark::State& state) {
  quorvel::StructureModel& m = Rotation().model;
  Measure(state, "rotate_baseline", "", [&] {
    for (float& x : m.ViewX) x += 1.0F;
    for (float& y : m.ViewY) y += 1.0F;
    benchmark::ClobberMemory();
  });
}

void BM_RotateView(benchmark::State& state) {
  quorvel::StructureModel& m = Rotation().model;
  Measure(state, "rotate_view", "rotate_baseline", [&] {
    quorvel::RotateView(m, quorvel::Axis::Z, 10.0F);
    benchmark::ClobberMemory();
  });
}

std::string Fixed(double value) { return quorvel::FormatPattern(value, "#####0.00"); }

double Get(const std::string& name) {
  const auto it = Seconds().find(name);
  return it == Seconds().end() ? 0 : it->second;
}

void PrintSummary() {
  std::cout << "\nSummary (targets in brackets)\n";
  const double sort1k = Get("depth_sorted/1000"), sort10k = Get("depth_sorted/10000");
  if (sort1k > 0 && sort10k > 0) {
    const double growth = sort10k / sort1k;
    std::cout << "  depth order, 10,000 / 1,000 atoms: " << Fixed(growth) << "x [< 20] "
              << (growth < 20 ? "met" : "MISSED") << "; the scan it replaces: "
              << Fixed(Get("selection_scan/10000") / Get("selection_scan/1000")) << "x\n";
  }
  const double slow = Get("draw/Slow/1000");
  if (slow > 0) {
    std::cout << "  Slow draw of 1,000 atoms: " << Fixed(slow * 1e3) << " ms [< 5.6 ms] "
              << (slow < 5.6e-3 ? "met" : "MISSED") << "; " << Fixed(slow / Get("draw/None/1000"))
              << "x mode None\n";
  }
  for (int n : kSizes) {
    std::cout << "  " << Whole(n) << " atoms: None " << Fixed(Get("draw/None/" + Whole(n)) * 1e3)
              << " ms, Quick " << Fixed(Get("draw/Quick/" + Whole(n)) * 1e3) << " ms, Slow "
              << Fixed(Get("draw/Slow/" + Whole(n)) * 1e3) << " ms, Shaded "
              << Fixed(Get("draw/Shaded/" + Whole(n)) * 1e3) << " ms\n";
  }
  for (int n : {1000, 10000}) {
    const double slowN = Get("draw/Slow/" + Whole(n)), shaded = Get("draw/Shaded/" + Whole(n));
    if (slowN <= 0 || shaded <= 0) continue;
    const double ratio = shaded / slowN;
    std::cout << "  Shaded / Slow, " << Whole(n) << " atoms: " << Fixed(ratio) << "x";
    if (n == 10000) std::cout << " [< 2] " << (ratio < 2 ? "met" : "MISSED");
    std::cout << "\n";
  }
  for (int n : {1000, 10000}) {
    const double drag = Get("drag_turn/" + Whole(n)), draw = Get("draw/Slow/" + Whole(n));
    if (drag > 0 && draw > 0) {
      std::cout << "  drag event, " << Whole(n) << " atoms: " << Fixed(drag * 1e3) << " ms, "
                << Fixed(drag / draw) << "x the Slow draw [screen rate: < 16.7 ms] "
                << (drag < 1.0 / 60 ? "met" : "MISSED") << "\n";
    }
  }
  if (Get("rotate_baseline") > 0) {
    std::cout << "  RotateView 1,000 atoms x 1,000 steps: " << Fixed(Get("rotate_view") * 1e3)
              << " ms, " << Fixed(Get("rotate_view") / Get("rotate_baseline"))
              << "x one add pass\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);  // text and fonts of the image canvas need it
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  std::error_code error;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("quorvel_bench_draw_" + Whole(::getpid()));
  std::filesystem::create_directories(dir, error);
  for (int n : kSizes) {
    std::string problem;
    if (!LoadMolecule(n, dir, problem)) {
      std::cerr << "cannot prepare " << n << " atoms: " << problem << "\n";
      std::filesystem::remove_all(dir, error);
      return 2;
    }
  }
  std::filesystem::remove_all(dir, error);

  for (int n : kSizes) {
    const std::string size = Whole(n);
    benchmark::RegisterBenchmark(("sort_baseline/" + size).c_str(), BM_SortBaseline, n)
        ->UseManualTime();
    benchmark::RegisterBenchmark(("depth_sorted/" + size).c_str(), BM_DepthSorted, n,
                                 HiddenLineMode::Quick)
        ->UseManualTime();
    benchmark::RegisterBenchmark(("slow_pass/" + size).c_str(), BM_DepthSorted, n,
                                 HiddenLineMode::Slow)
        ->UseManualTime();
    if (n >= 1000) {
      benchmark::RegisterBenchmark(("selection_scan/" + size).c_str(), BM_SelectionScan, n)
          ->UseManualTime();
    }
  }
  for (int n : kSizes) {
    for (HiddenLineMode mode : {HiddenLineMode::None, HiddenLineMode::Quick, HiddenLineMode::Slow,
                                HiddenLineMode::Shaded}) {
      benchmark::RegisterBenchmark((std::string("draw/") + ModeName(mode) + "/" + Whole(n)).c_str(),
                                   BM_Draw, n, mode)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  for (int n : {1000, 10000}) {
    benchmark::RegisterBenchmark(("drag_turn/" + Whole(n)).c_str(), BM_DragTurn, n)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("rotate_baseline", BM_RotateBaseline)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("rotate_view", BM_RotateView)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}
