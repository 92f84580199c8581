// The geometry monitor's work on large data, against plain baselines measured in the same run.
//
//   scan_baseline/N:     one pass summing x and y of N atoms
//   nearest_atom/N:      the hit test of a press over N atoms (x_baseline: its ratio to the scan)
//   rows_baseline/S:     appending S fixed rows of monitor-file width to one text
//   monitor_file/S:      the whole four-atom monitor file of S steps (distances, angles,
//                        dihedral, energy, charges, formatted in columns)
//   bonds_read_baseline: reading every neighbour list of 1,000 atoms x 1,000 steps once
//   bond_all_steps:      "&Make Bond" and then "&Delete Bond" on all 1,000 steps
//
// Run on one core, e.g. `taskset -c 0 bench_monitor`.
#include <benchmark/benchmark.h>

#include <cmath>
#include <iostream>
#include <string>

#include "BenchTiming.h"
#include "XyzGenerator.h"
#include "analysis/BondEditing.h"
#include "analysis/MonitorFile.h"
#include "analysis/Picking.h"
#include "batch/QuietProgress.h"
#include "model/AppState.h"
#include "model/numbers.h"
#include "platform/doubles/ScriptedDialogs.h"

namespace {

using quorvel::bench::Measure;
using quorvel::bench::Whole;

// `atoms` atoms over `steps` steps on a slowly turning helix, with charges and a title energy.
quorvel::StructureModel Helix(std::int32_t atoms, std::int32_t steps) {
  quorvel::StructureModel m;
  m.Resize(atoms, steps);
  for (std::int32_t s = 0; s < steps; ++s) {
    m.StepTitle[static_cast<std::size_t>(s)] =
        "FINAL HEAT OF FORMATION =       -" + Whole(10 + s % 90) + ".12345 KCAL";
    for (std::int32_t a = 0; a < atoms; ++a) {
      const std::size_t i = m.Index(a, s);
      const double t = 0.7 * a + 0.001 * s;
      m.ViewX[i] = static_cast<float>(1.5 * std::cos(t));
      m.ViewY[i] = static_cast<float>(1.5 * std::sin(t));
      m.ViewZ[i] = static_cast<float>(0.4 * a);
      m.AtomCharge[i] = static_cast<float>(0.01 * (a % 50) - 0.25);
      m.AtomSymbol[i] = quorvel::PackSymbol("C");
      m.DrawRadius[i] = 0.1F;
    }
  }
  return m;
}

void BM_ScanBaseline(benchmark::State& state, std::int32_t atoms) {
  const quorvel::StructureModel m = Helix(atoms, 1);
  Measure(state, "scan_baseline/" + Whole(atoms), "", [&] {
    double sum = 0;
    for (std::int32_t a = 0; a < atoms; ++a)
      sum += static_cast<double>(m.ViewX[static_cast<std::size_t>(a)]) +
             static_cast<double>(m.ViewY[static_cast<std::size_t>(a)]);
    benchmark::DoNotOptimize(sum);
  });
}

void BM_NearestAtom(benchmark::State& state, std::int32_t atoms) {
  const quorvel::StructureModel m = Helix(atoms, 1);
  Measure(state, "nearest_atom/" + Whole(atoms), "scan_baseline/" + Whole(atoms),
          [&] { benchmark::DoNotOptimize(quorvel::NearestAtom(m, 0.3, -0.2)); });
}

void BM_RowsBaseline(benchmark::State& state, std::int32_t steps) {
  const std::string row(124, '7');
  Measure(state, "rows_baseline/" + Whole(steps), "", [&] {
    std::string text;
    text.reserve((static_cast<std::size_t>(steps) + 2) * 130);
    for (std::int32_t s = 0; s < steps; ++s) {
      text += row;
      text += "\r\n";
    }
    benchmark::DoNotOptimize(text.data());
  });
}

void BM_MonitorFile(benchmark::State& state, std::int32_t steps) {
  const quorvel::StructureModel m = Helix(8, steps);
  quorvel::PickState picks;
  picks.PickSlot = {1, 2, 3, 4};
  picks.MonitorLevel = 4;
  Measure(state, "monitor_file/" + Whole(steps), "rows_baseline/" + Whole(steps), [&] {
    const std::string text = quorvel::MonitorFileText(m, picks);
    benchmark::DoNotOptimize(text.data());
  });
}

constexpr std::int32_t kBondAtoms = 1000;
constexpr std::int32_t kBondSteps = 1000;

quorvel::AppState& BondedModel() {
  static quorvel::AppState app = [] {
    quorvel::AppState a;
    const quorvel::XyzGenerator generator(kBondAtoms, 20240611);
    a.model = Helix(generator.Atoms(), kBondSteps);
    std::vector<quorvel::BondPair> list;
    for (const auto& [i, j] : generator.Bonds()) list.push_back({i, j});
    for (std::int32_t s = 0; s < kBondSteps; ++s) a.model.Bonds.SetStep(s, list);
    return a;
  }();
  return app;
}

void BM_BondsReadBaseline(benchmark::State& state) {
  const quorvel::StructureModel& m = BondedModel().model;
  Measure(state, "bonds_read_baseline", "", [&] {
    std::int64_t sum = 0;
    for (std::int32_t s = 0; s < m.StepCount; ++s)
      for (std::int32_t a = 0; a < m.AtomCount; ++a)
        for (const std::int32_t j : m.Bonds.Neighbours(a, s)) sum += j;
    benchmark::DoNotOptimize(sum);
  });
}

void BM_BondAllSteps(benchmark::State& state) {
  quorvel::AppState& app = BondedModel();
  quorvel::ScriptedDialogs dialogs;
  quorvel::QuietProgress progress;
  quorvel::QuietBusy busy;
  const quorvel::Ui ui{dialogs, progress, busy};
  // Two atoms far apart in the molecule list, not bonded to each other.
  const std::int32_t a = 1;
  const std::int32_t b = app.model.AtomCount - 2;
  Measure(state, "bond_all_steps", "bonds_read_baseline", [&] {
    for (auto edit : {&quorvel::MakeBond, &quorvel::DeleteBond}) {
      app.picks.PickSlot = {a + 1, b + 1, 0, 0};
      dialogs.answers.push_back(quorvel::Answer::Yes);
      edit(app, ui, {});
    }
  });
  state.counters["bonds_per_step"] = static_cast<double>(app.model.BondCount(0));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (std::int32_t n : {1000, 10000, 100000}) {
    benchmark::RegisterBenchmark(("scan_baseline/" + Whole(n)).c_str(), BM_ScanBaseline, n)
        ->UseManualTime();
    benchmark::RegisterBenchmark(("nearest_atom/" + Whole(n)).c_str(), BM_NearestAtom, n)
        ->UseManualTime();
  }
  for (std::int32_t s : {10000, 100000}) {
    benchmark::RegisterBenchmark(("rows_baseline/" + Whole(s)).c_str(), BM_RowsBaseline, s)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("monitor_file/" + Whole(s)).c_str(), BM_MonitorFile, s)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("bonds_read_baseline", BM_BondsReadBaseline)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("bond_all_steps", BM_BondAllSteps)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
