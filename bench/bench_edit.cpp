// Saving, step insertion and alignment on a large loaded sequence, against the simplest
// honest writer of the same numbers.
//
// A generated file (default 1000 atoms x 1000 steps) is loaded once; then, in one run:
//   baseline:       every number a save writes (view coordinates, and charges when the file
//                   had them) as shortest float text (std::to_chars), with the symbol,
//                   blanks and CR LF, appended to one string
//   sequence_text:  the text "&Save XYZ File" writes (print form, print zones)
//   file_baseline:  the baseline's text written to a file a block at a time and flushed to
//                   the disk, as a save must
//   save:           "&Save XYZ File" over an existing file (x_baseline: to file_baseline);
//                   peak_rss_growth_MB is the growth of the resident memory during one save
//   insert_text:    the text of 10 steps inserted after the middle step
//   align:          AlignSteps on three atoms over every step (on a fresh copy each time)
// Every figure after the baseline is also given as a ratio to it ("x_baseline").
//
// Environment: QUORVEL_BENCH_SIZE as ATOMSxSTEPS (default "1000x1000"),
// QUORVEL_BENCH_ITERATIONS (default 3).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "BenchMemory.h"
#include "XyzGenerator.h"
#include "analysis/Alignment.h"
#include "analysis/SaveXyz.h"
#include "analysis/XyzOutput.h"
#include "batch/QuietProgress.h"
#include "model/AppState.h"
#include "model/LoadStructureFile.h"
#include "model/numbers.h"
#include "platform/Files.h"
#include "platform/doubles/ScriptedDialogs.h"

namespace {

using namespace quorvel;
using Clock = std::chrono::steady_clock;

struct Data {
  std::string dir;
  std::unique_ptr<AppState> app;
  double baselineSeconds = 0;
  double fileBaselineSeconds = 0;
};

Data& Shared() {
  static Data data;
  return data;
}

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void Report(benchmark::State& state, double total, std::int64_t iterations) {
  const double mean = total / static_cast<double>(iterations);
  const double baseline = Shared().baselineSeconds;
  if (baseline > 0) state.counters["x_baseline"] = mean / baseline;
}

// Step `s` as the baseline writes it: the same numbers as a save (x, y, z, and the charge
// when the file had charges) as shortest text, with the symbol, blanks and CR LF.
void AppendBaselineStep(std::string& out, const StructureModel& m, std::int32_t s) {
  char buffer[32];
  auto number = [&](float v) {
    out += ' ';
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
  };
  out += std::to_string(m.AtomCount);
  out += "\r\n";
  out += m.StepTitle[static_cast<std::size_t>(s)];
  out += "\r\n";
  for (std::int32_t a = 0; a < m.AtomCount; ++a) {
    const std::size_t i = m.Index(a, s);
    out += UnpackSymbol(m.AtomSymbol[i]);
    number(m.ViewX[i]);
    number(m.ViewY[i]);
    number(m.ViewZ[i]);
    if (m.ChargeFieldsRead) number(m.AtomCharge[i]);
    out += "\r\n";
  }
}

void BM_Baseline(benchmark::State& state) {
  const StructureModel& m = Shared().app->model;
  double total = 0;
  std::int64_t n = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    std::string out;
    out.reserve(m.ViewX.size() * 48);
    for (std::int32_t s = 0; s < m.StepCount; ++s) AppendBaselineStep(out, m, s);
    benchmark::DoNotOptimize(out.data());
    const double seconds = Seconds(start);
    state.SetIterationTime(seconds);
    total += seconds;
    ++n;
  }
  Shared().baselineSeconds = total / static_cast<double>(n);
}

// The baseline's numbers written to `path` through a block buffer, then flushed to the disk.
bool WriteBaselineFile(const StructureModel& m, const std::string& path) {
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  std::string out;
  out.reserve(kBlock + 4096);
  auto flush = [&] {
    ok = ok && ::write(fd, out.data(), out.size()) == static_cast<ssize_t>(out.size());
    out.clear();
  };
  for (std::int32_t s = 0; s < m.StepCount; ++s) {
    AppendBaselineStep(out, m, s);
    if (out.size() >= kBlock) flush();
  }
  flush();
  ok = ::fsync(fd) == 0 && ok;
  return ::close(fd) == 0 && ok;
}

void BM_FileBaseline(benchmark::State& state) {
  const StructureModel& m = Shared().app->model;
  const std::string path = JoinPath(Shared().dir, "baseline.xyz");
  double total = 0;
  std::int64_t n = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (!WriteBaselineFile(m, path)) state.SkipWithError("the baseline file could not be written");
    const double seconds = Seconds(start);
    state.SetIterationTime(seconds);
    total += seconds;
    ++n;
  }
  Shared().fileBaselineSeconds = total / static_cast<double>(n);
}

void BM_SequenceText(benchmark::State& state) {
  const StructureModel& m = Shared().app->model;
  double total = 0;
  std::int64_t n = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const std::string text = SequenceText(m);
    benchmark::DoNotOptimize(text.data());
    bytes = text.size();
    const double seconds = Seconds(start);
    state.SetIterationTime(seconds);
    total += seconds;
    ++n;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  Report(state, total, n);
}

void BM_Save(benchmark::State& state) {
  const StructureModel& m = Shared().app->model;
  const std::string path = JoinPath(Shared().dir, "saved.xyz");
  ScriptedDialogs dialogs;
  // One save outside the timing measures the memory it needs; later saves replace its file.
  const bool reset = bench::ResetPeakRss();
  const double before = bench::StatusBytes("VmRSS");
  if (!WriteSequenceFile(m, path, dialogs)) state.SkipWithError("the file could not be written");
  if (reset) state.counters["peak_rss_growth_MB"] = (bench::StatusBytes("VmHWM") - before) / 1e6;
  double total = 0;
  std::int64_t n = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const bool ok = WriteSequenceFile(m, path, dialogs);
    const double seconds = Seconds(start);
    if (!ok) state.SkipWithError("the file could not be written");
    state.SetIterationTime(seconds);
    total += seconds;
    ++n;
  }
  const double mean = total / static_cast<double>(n);
  if (Shared().fileBaselineSeconds > 0)
    state.counters["x_baseline"] = mean / Shared().fileBaselineSeconds;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

void BM_InsertText(benchmark::State& state) {
  const StructureModel& m = Shared().app->model;
  double total = 0;
  std::int64_t n = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const std::string text = InsertedSequenceText(m, m.StepCount / 2 - 1, 10);
    benchmark::DoNotOptimize(text.data());
    const double seconds = Seconds(start);
    state.SetIterationTime(seconds);
    total += seconds;
    ++n;
  }
  Report(state, total, n);
}

void BM_Align(benchmark::State& state) {
  const StructureModel& loaded = Shared().app->model;
  double total = 0;
  std::int64_t n = 0;
  QuietProgress progress;
  for (auto _ : state) {
    StructureModel copy = loaded;  // not timed
    const auto start = Clock::now();
    const AlignOutcome outcome = AlignSteps(copy, 0, 1, 2, progress);
    const double seconds = Seconds(start);
    if (outcome != AlignOutcome::Done) state.SkipWithError("the alignment stopped");
    benchmark::DoNotOptimize(copy.ViewX.data());
    state.SetIterationTime(seconds);
    total += seconds;
    ++n;
  }
  Report(state, total, n);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::int32_t atoms = 1000, steps = 1000;
  if (const char* size = std::getenv("QUORVEL_BENCH_SIZE")) {
    const std::string text = size;
    const std::size_t x = text.find('x');
    if (x != std::string::npos) {
      atoms = static_cast<std::int32_t>(ReadLeadingNumber(text.substr(0, x)));
      steps = static_cast<std::int32_t>(ReadLeadingNumber(text.substr(x + 1)));
    }
  }
  std::int64_t iterations = 3;
  if (const char* it = std::getenv("QUORVEL_BENCH_ITERATIONS"))
    iterations = static_cast<std::int64_t>(ReadLeadingNumber(it));
  if (atoms < 3 || steps < 2 || iterations < 1) {
    std::cerr << "bench_edit: the size must be at least 3x2 and the iterations at least 1\n";
    return 2;
  }

  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::cerr << "bench_edit: no temporary directory\n";
    return 1;
  }
  Data& d = Shared();
  d.dir = pattern;
  const std::string file = JoinPath(d.dir, "input.xyz");
  std::string error;
  if (!XyzGenerator(atoms, 20240611).WriteFile(file, steps, error)) {
    std::cerr << "bench_edit: " << error << '\n';
    return 1;
  }
  d.app = std::make_unique<AppState>();
  d.app->CurrentFile = file;
  ScriptedDialogs dialogs;
  QuietProgress progress;
  QuietBusy busy;
  Ui ui{dialogs, progress, busy};
  NoLoadHooks hooks;
  if (!LoadStructureFile(*d.app, ui, hooks)) {
    std::cerr << "bench_edit: the generated file did not load\n";
    return 1;
  }

  const std::string size = IntegerText(atoms) + "x" + IntegerText(steps);
  auto add = [&](const char* name, void (*fn)(benchmark::State&)) {
    benchmark::RegisterBenchmark((std::string(name) + "/" + size).c_str(), fn)
        ->Iterations(iterations)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  };
  add("baseline", BM_Baseline);
  add("sequence_text", BM_SequenceText);
  add("file_baseline", BM_FileBaseline);
  add("save", BM_Save);
  add("insert_text", BM_InsertText);
  add("align", BM_Align);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(d.dir, ignored);
  return 0;
}
