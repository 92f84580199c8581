// The plot window's profile on 100,000 steps, against drawing the same points as a bare
// polyline with QPainter, measured in the same run.
//
//   polyline_baseline:  QPainter::drawPolyline of 100,000 points into an 800 x 500 image
//   profile_draw:       the energy profile plot (points, highest and lowest marked, marker)
//                       drawn in full, as on opening the window or changing the unit
//   marker_update:      one step change: the marker moved and its own layer redrawn, as on
//                       every tick of the animation
//   profile_build:      reading the energies of 100,000 step titles into the profile
//
// Built as bench_plot; run as `QT_QPA_PLATFORM=offscreen taskset -c 0 bench_plot`.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <vector>

#include "BarePolyline.h"
#include "BenchTiming.h"
#include "model/StructureModel.h"
#include "plots/EnergyProfile.h"
#include "plots/ui/ProfilePlot.h"

namespace {

using quorvel::bench::Measure;

constexpr int kSteps = 100000;
constexpr int kWidth = 800;
constexpr int kHeight = 500;

// A model of 100,000 one-atom steps whose titles carry heats along a wavy path.
const quorvel::StructureModel& PathModel() {
  static const quorvel::StructureModel model = [] {
    quorvel::StructureModel m;
    m.Resize(1, kSteps);
    for (int s = 0; s < kSteps; ++s) {
      const double t = static_cast<double>(s) / kSteps;
      const double heat = -18 + 3 * std::sin(6.2832 * t) + 0.5 * std::sin(150 * t);
      m.StepTitle[static_cast<std::size_t>(s)] =
          "FINAL HEAT OF FORMATION = " + std::to_string(heat) + " KCAL";
    }
    return m;
  }();
  return model;
}

const quorvel::EnergyProfile& Profile() {
  static const quorvel::EnergyProfile p = quorvel::BuildEnergyProfile(
      PathModel(), quorvel::EnergyUnit::KcalPerMol, quorvel::EnergyBase::First);
  return p;
}

void PolylineBaseline(benchmark::State& state) {
  const quorvel::EnergyProfile& p = Profile();
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  Measure(state, "polyline_baseline", "",
          [&] { quorvel::bench::DrawBarePolyline(image, p.relative, 40); });
}

void ProfileDraw(benchmark::State& state) {
  quorvel::ProfilePlot plot;
  plot.resize(kWidth, kHeight);
  plot.SetProfile(Profile(), {});
  Measure(state, "profile_draw", "polyline_baseline",
          [&] { plot.replot(QCustomPlot::rpImmediateRefresh); });
}

void MarkerUpdate(benchmark::State& state) {
  quorvel::ProfilePlot plot;
  plot.resize(kWidth, kHeight);
  plot.SetProfile(Profile(), {});
  std::int32_t step = 0;
  Measure(state, "marker_update", "polyline_baseline", [&] {
    step = (step + 997) % kSteps;
    plot.SetCurrentStep(step);
  });
}

void ProfileBuild(benchmark::State& state) {
  const quorvel::StructureModel& m = PathModel();
  Measure(state, "profile_build", "polyline_baseline", [&] {
    const quorvel::EnergyProfile p =
        quorvel::BuildEnergyProfile(m, quorvel::EnergyUnit::KjPerMol, quorvel::EnergyBase::Lowest);
    benchmark::DoNotOptimize(p.relative.data());
  });
}

}  // namespace

BENCHMARK(PolylineBaseline)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ProfileDraw)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(MarkerUpdate)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ProfileBuild)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
