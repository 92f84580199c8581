// Loading large multi-step XYZ files, against the simplest honest loop over the same file.
//
// For each size (atoms x steps) a generated file is written once, then measured in one run:
//   baseline:      read the whole file, split it into lines and fields, from_chars every number
//   minimal:       the least a load must do, done fast (MinimalReader.h): the file mapped,
//                  every number to a float and the grid bonds of every step on all the
//                  threads, nothing kept but counts
//   plain_load:    the same work as a load, done plainly on one thread: every number read to
//                  a float and kept, the element of every atom, and the bonds of every step
//                  found through a grid of cells and kept
//   load:          the whole LoadStructureFile, as the viewer runs it
//   compute_bonds: ComputeBonds alone on the loaded model
//   piled_load, tenfold_small_load: loads of files whose atoms lie far too close together
//                  (12,000 atoms at one point; a structure in nanometres read as Angstrom),
//                  with the bonds kept and the growth of the resident memory
// The load and bond times are also given as ratios to the baseline of the same size
// ("x_baseline"); the load's wall and processor time (all threads) as ratios to the minimal
// reader's ("wall_x_minimal", "cpu_x_minimal") and the plain load's ("wall_x_plain",
// "cpu_x_plain"). The load reports the memory it needs per
// atom-step: the model's own bytes, and the growth of the process's resident memory (peak
// and retained).
//
// Environment:
//   QUORVEL_BENCH_SIZES       sizes as ATOMSxSTEPS, comma separated (default
//                             "1000x1000,10000x100,100x100000"; e.g. "200x500" for a quick run)
//   QUORVEL_BENCH_ITERATIONS  timed repetitions of each benchmark (default 3)
//   QUORVEL_BENCH_DIR         where the generated files go; given, they are kept and reused
//                             (default: a fresh temporary directory, removed at the end)
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BenchMemory.h"
#include "MinimalReader.h"
#include "XyzGenerator.h"
#include "batch/QuietProgress.h"
#include "model/AppState.h"
#include "model/ComputeBonds.h"
#include "model/ElementTable.h"
#include "model/LoadStructureFile.h"
#include "model/numbers.h"
#include "platform/Files.h"
#include "platform/doubles/ScriptedDialogs.h"

namespace {

using quorvel::AppState;
using Clock = std::chrono::steady_clock;

std::string Whole(std::int64_t n) { return quorvel::IntegerText(n); }

constexpr std::uint64_t kSeed = 20240611;

struct Dataset {
  std::int32_t atoms = 0, steps = 0;
  std::string path;
  std::uintmax_t fileBytes = 0;
  std::int64_t expectedBonds = 0;  // the generator's bonds per step x steps

  double baselineSeconds = 0;  // mean of the baseline's iterations
  double minimalSeconds = 0, minimalCpuSeconds = 0;
  double plainSeconds = 0, plainCpuSeconds = 0;
  double loadSeconds = 0, loadCpuSeconds = 0;
  double bondSeconds = 0;
  std::unique_ptr<AppState> loaded;  // kept from the load for ComputeBonds
  double modelBytes = 0;
  double peakRssBytes = 0, retainedRssBytes = 0;

  double AtomSteps() const { return static_cast<double>(atoms) * static_cast<double>(steps); }
  std::string Name() const { return Whole(atoms) + "x" + Whole(steps); }
};

std::vector<Dataset>& Datasets() {
  static std::vector<Dataset> all;
  return all;
}

std::string Env(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

// "1000x1000,100x100000" into sizes; false on a malformed list.
bool ParseSizes(std::string_view text, std::vector<Dataset>& out) {
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const std::size_t x = item.find('x');
    if (x == std::string_view::npos) return false;
    std::size_t usedA = 0, usedS = 0;
    const double a = quorvel::ReadLeadingNumber(item.substr(0, x), &usedA);
    const double s = quorvel::ReadLeadingNumber(item.substr(x + 1), &usedS);
    if (usedA != x || usedS != item.size() - x - 1 || a < 1 || s < 1 || a > 1e7 || s > 1e7)
      return false;
    Dataset d;
    d.atoms = static_cast<std::int32_t>(a);
    d.steps = static_cast<std::int32_t>(s);
    out.push_back(std::move(d));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return !out.empty();
}

using quorvel::bench::ResetPeakRss;
using quorvel::bench::StatusBytes;

template <typename T>
double VectorBytes(const std::vector<T>& v) {
  return static_cast<double>(v.capacity() * sizeof(T));
}

// The bytes the model holds: its tables' capacities and the bond tables.
double ModelBytes(const quorvel::StructureModel& m) {
  double bytes = VectorBytes(m.StepAtomCount) + VectorBytes(m.StepTitle) +
                 VectorBytes(m.AtomSymbol) + VectorBytes(m.ElementIndex) + VectorBytes(m.FileX) +
                 VectorBytes(m.FileY) + VectorBytes(m.FileZ) + VectorBytes(m.AtomCharge) +
                 VectorBytes(m.DrawRadius) + VectorBytes(m.ViewX) + VectorBytes(m.ViewY) +
                 VectorBytes(m.ViewZ) + static_cast<double>(m.Bonds.MemoryBytes());
  for (const std::string& title : m.StepTitle)
    if (title.capacity() > 15) bytes += static_cast<double>(title.capacity() + 1);  // beyond SSO
  return bytes;
}

// --- The three measured operations ----------------------------------------------------------

// The simplest honest loop: the whole file into memory, lines, fields, every number parsed.
double ParseAllNumbers(const std::string& path, std::size_t& numbers) {
  std::string bytes(std::filesystem::file_size(path), '\0');
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return 0;
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  bytes.resize(got);

  double sum = 0;
  numbers = 0;
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  while (p < end) {
    const char* lineEnd =
        static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (lineEnd == nullptr) lineEnd = end;
    const char* q = p;
    while (q < lineEnd) {
      while (q < lineEnd && (*q == ' ' || *q == '\t' || *q == '\r')) ++q;
      const char* fieldEnd = q;
      while (fieldEnd < lineEnd && *fieldEnd != ' ' && *fieldEnd != '\t' && *fieldEnd != '\r')
        ++fieldEnd;
      if (fieldEnd > q) {
        float value = 0;
        // The print form writes ".5" and "-.5"; from_chars wants a digit before the point.
        const char* start = q;
        bool negative = false;
        if (*start == '-') {
          negative = true;
          ++start;
        }
        std::from_chars_result r{};
        if (start < fieldEnd && *start == '.') {
          char buffer[64] = "0";
          const auto n = static_cast<std::size_t>(fieldEnd - start);
          if (n < sizeof buffer - 1) {
            std::memcpy(buffer + 1, start, n);
            r = std::from_chars(buffer, buffer + n + 1, value);
          }
        } else {
          r = std::from_chars(start, fieldEnd, value);
        }
        if (r.ec == std::errc{} && r.ptr != nullptr) {
          sum += static_cast<double>(negative ? -value : value);
          ++numbers;
        }
      }
      q = fieldEnd;
    }
    p = lineEnd + 1;
  }
  return sum;
}

// Processor seconds of the whole process, every thread included.
double ProcessCpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// What a plain load keeps: every number of the file, the element of every atom, the bonds.
struct PlainModel {
  std::int32_t atoms = 0;
  std::vector<std::string> titles;
  std::vector<float> x, y, z, charge;
  std::vector<std::uint8_t> element;
  std::vector<std::vector<quorvel::BondPair>> bonds;
};

// A field's float; the print form's ".5" and "-.5" get the digit from_chars wants.
const char* ReadFloat(const char* p, const char* end, float& value) {
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  const char* fieldEnd = p;
  while (fieldEnd < end && *fieldEnd != ' ' && *fieldEnd != '\t' && *fieldEnd != '\r') ++fieldEnd;
  const bool negative = p < fieldEnd && *p == '-';
  const char* start = negative ? p + 1 : p;
  value = 0;
  if (start < fieldEnd && *start == '.') {
    char buffer[64] = "0";
    const auto n = static_cast<std::size_t>(fieldEnd - start);
    if (n < sizeof buffer - 1) {
      std::memcpy(buffer + 1, start, n);
      std::from_chars(buffer, buffer + n + 1, value);
    }
  } else {
    std::from_chars(start, fieldEnd, value);
  }
  if (negative) value = -value;
  return fieldEnd;
}

// The bonds of one step: atoms sorted into cubic cells as wide as the largest bond limit,
// each atom tested against the atoms after it in its own and the 26 neighbouring cells.
void PlainStepBonds(const PlainModel& m, std::size_t base, std::vector<quorvel::BondPair>& out,
                    std::vector<std::int32_t>& cellOfAtom, std::vector<std::int32_t>& start,
                    std::vector<std::int32_t>& order) {
  const auto n = static_cast<std::size_t>(m.atoms);
  const float* x = m.x.data() + base;
  const float* y = m.y.data() + base;
  const float* z = m.z.data() + base;
  const std::uint8_t* e = m.element.data() + base;
  float lowX = x[0], lowY = y[0], lowZ = z[0], highX = x[0], highY = y[0], highZ = z[0];
  float radius = 0;
  for (std::size_t i = 0; i < n; ++i) {
    lowX = std::min(lowX, x[i]), highX = std::max(highX, x[i]);
    lowY = std::min(lowY, y[i]), highY = std::max(highY, y[i]);
    lowZ = std::min(lowZ, z[i]), highZ = std::max(highZ, z[i]);
    radius = std::max(radius, quorvel::ElementAt(e[i]).radius);
  }
  const double cell = static_cast<double>(quorvel::BondLimit(radius, radius)) * 1.001;
  auto cells = [cell](float low, float high) {
    return static_cast<std::int64_t>((static_cast<double>(high) - static_cast<double>(low)) /
                                     cell) +
           1;
  };
  const std::int64_t nx = cells(lowX, highX), ny = cells(lowY, highY), nz = cells(lowZ, highZ);
  cellOfAtom.resize(n);
  start.assign(static_cast<std::size_t>(nx * ny * nz) + 1, 0);
  for (std::size_t i = 0; i < n; ++i) {
    const auto cx =
        static_cast<std::int64_t>((static_cast<double>(x[i]) - static_cast<double>(lowX)) / cell);
    const auto cy =
        static_cast<std::int64_t>((static_cast<double>(y[i]) - static_cast<double>(lowY)) / cell);
    const auto cz =
        static_cast<std::int64_t>((static_cast<double>(z[i]) - static_cast<double>(lowZ)) / cell);
    cellOfAtom[i] = static_cast<std::int32_t>((cx * ny + cy) * nz + cz);
    ++start[static_cast<std::size_t>(cellOfAtom[i]) + 1];
  }
  for (std::size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
  order.resize(n);
  for (std::size_t i = 0; i < n; ++i)
    order[static_cast<std::size_t>(start[static_cast<std::size_t>(cellOfAtom[i])]++)] =
        static_cast<std::int32_t>(i);
  for (std::size_t c = start.size() - 1; c > 0; --c) start[c] = start[c - 1];
  start[0] = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::int64_t c = cellOfAtom[i];
    const std::int64_t cx = c / (ny * nz), cy = c / nz % ny, cz = c % nz;
    for (std::int64_t ax = std::max<std::int64_t>(cx - 1, 0); ax <= std::min(cx + 1, nx - 1); ++ax)
      for (std::int64_t ay = std::max<std::int64_t>(cy - 1, 0); ay <= std::min(cy + 1, ny - 1);
           ++ay)
        for (std::int64_t az = std::max<std::int64_t>(cz - 1, 0); az <= std::min(cz + 1, nz - 1);
             ++az) {
          const auto k = static_cast<std::size_t>((ax * ny + ay) * nz + az);
          for (std::int32_t p = start[k]; p < start[k + 1]; ++p) {
            const auto j = static_cast<std::size_t>(order[static_cast<std::size_t>(p)]);
            if (j > i &&
                quorvel::MeetsBondRule(x[i], y[i], z[i], x[j], y[j], z[j],
                                       quorvel::BondLimit(quorvel::ElementAt(e[i]).radius,
                                                          quorvel::ElementAt(e[j]).radius)))
              out.push_back({static_cast<std::int32_t>(i), static_cast<std::int32_t>(j)});
          }
        }
  }
  std::sort(out.begin(), out.end(), [](const quorvel::BondPair& a, const quorvel::BondPair& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
  });
}

// The plain load of a generated file: count line, title and atom lines of every step.
void PlainLoad(const std::string& path, PlainModel& m) {
  std::string bytes(std::filesystem::file_size(path), '\0');
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return;
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  auto nextLine = [&](const char*& lineEnd) {
    lineEnd = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (lineEnd == nullptr) lineEnd = end;
  };
  while (p < end) {
    const char* lineEnd = nullptr;
    nextLine(lineEnd);
    std::int32_t count = 0;
    std::from_chars(p, lineEnd, count);
    if (count <= 0) break;
    m.atoms = count;
    p = lineEnd + 1;
    nextLine(lineEnd);
    m.titles.emplace_back(
        p, static_cast<std::size_t>(lineEnd - p - (lineEnd > p && lineEnd[-1] == '\r')));
    p = lineEnd + 1;
    for (std::int32_t a = 0; a < count && p < end; ++a) {
      nextLine(lineEnd);
      const char* q = p;
      while (q < lineEnd && *q != ' ' && *q != '\t') ++q;
      m.element.push_back(
          quorvel::LookupElement(std::string_view(p, static_cast<std::size_t>(q - p))));
      float value = 0;
      q = ReadFloat(q, lineEnd, value);
      m.x.push_back(value);
      q = ReadFloat(q, lineEnd, value);
      m.y.push_back(value);
      q = ReadFloat(q, lineEnd, value);
      m.z.push_back(value);
      ReadFloat(q, lineEnd, value);
      m.charge.push_back(value);
      p = lineEnd + 1;
    }
  }
  std::string().swap(bytes);
  std::vector<std::int32_t> cellOfAtom, start, order;
  m.bonds.resize(m.titles.size());
  for (std::size_t s = 0; s < m.titles.size(); ++s)
    PlainStepBonds(m, s * static_cast<std::size_t>(m.atoms), m.bonds[s], cellOfAtom, start, order);
}

bool LoadInto(AppState& app, const std::string& path, std::string& problem) {
  quorvel::ScriptedDialogs dialogs;
  quorvel::QuietProgress progress;
  quorvel::QuietBusy busy;
  quorvel::Ui ui{dialogs, progress, busy};
  quorvel::NoLoadHooks hooks;
  app.CurrentFile = path;
  const bool ok = quorvel::LoadStructureFile(app, ui, hooks);
  if (!ok || !dialogs.messages.empty())
    problem = dialogs.messages.empty() ? "the load refused the file" : dialogs.messages[0].text;
  return ok && dialogs.messages.empty();
}

void SetRatio(benchmark::State& state, double seconds, double baseline) {
  if (baseline > 0) state.counters["x_baseline"] = seconds / baseline;
}

void BM_Baseline(benchmark::State& state, Dataset* d) {
  double total = 0;
  std::size_t numbers = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(ParseAllNumbers(d->path, numbers));
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  // Numbers: 3 coordinates and a charge per atom line, the count and the title's two.
  const auto expected = static_cast<std::size_t>(d->AtomSteps() * 4 + d->steps * 3.0);
  if (numbers != expected) state.SkipWithError("the baseline read the wrong count of numbers");
  d->baselineSeconds = total / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(d->fileBytes) * state.iterations());
  state.counters["numbers"] = static_cast<double>(numbers);
}

void BM_Minimal(benchmark::State& state, Dataset* d) {
  double total = 0, cpu = 0;
  quorvel::bench::MinimalCounts counts;
  for (auto _ : state) {
    const double cpu0 = ProcessCpuSeconds();
    const auto t0 = Clock::now();
    counts = quorvel::bench::MinimalRead(d->path);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    cpu += ProcessCpuSeconds() - cpu0;
    state.SetIterationTime(seconds);
    total += seconds;
    benchmark::DoNotOptimize(counts.checksum);
  }
  if (!counts.ok || counts.bonds != d->expectedBonds || counts.steps != d->steps ||
      counts.numbers != static_cast<std::int64_t>(d->AtomSteps() * 4))
    state.SkipWithError("the minimal reader read other numbers or bonds");
  d->minimalSeconds = total / static_cast<double>(state.iterations());
  d->minimalCpuSeconds = cpu / static_cast<double>(state.iterations());
  state.counters["cpu_s"] = d->minimalCpuSeconds;
  SetRatio(state, d->minimalSeconds, d->baselineSeconds);
}

void BM_PlainLoad(benchmark::State& state, Dataset* d) {
  double total = 0, cpu = 0;
  std::int64_t bonds = 0;
  for (auto _ : state) {
    auto model = std::make_unique<PlainModel>();
    const double cpu0 = ProcessCpuSeconds();
    const auto t0 = Clock::now();
    PlainLoad(d->path, *model);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    cpu += ProcessCpuSeconds() - cpu0;
    state.SetIterationTime(seconds);
    total += seconds;
    bonds = 0;
    for (const auto& step : model->bonds) bonds += static_cast<std::int64_t>(step.size());
    model.reset();  // freeing is outside the measured time, as for the load
  }
  if (bonds != d->expectedBonds) state.SkipWithError("the plain load found other bonds");
  d->plainSeconds = total / static_cast<double>(state.iterations());
  d->plainCpuSeconds = cpu / static_cast<double>(state.iterations());
  state.counters["cpu_s"] = d->plainCpuSeconds;
  SetRatio(state, d->plainSeconds, d->baselineSeconds);
}

void BM_Load(benchmark::State& state, Dataset* d) {
  std::string problem;
  if (!d->loaded) {
    // One load outside the timing measures memory; its model is kept for ComputeBonds.
    const bool reset = ResetPeakRss();
    const double before = StatusBytes("VmRSS");
    d->loaded = std::make_unique<AppState>();
    if (!LoadInto(*d->loaded, d->path, problem)) {
      state.SkipWithError(problem.c_str());
      return;
    }
    d->peakRssBytes = reset ? StatusBytes("VmHWM") - before : 0;
    d->retainedRssBytes = StatusBytes("VmRSS") - before;
    d->modelBytes = ModelBytes(d->loaded->model);
    if (d->loaded->model.Bonds.TotalBonds() != d->expectedBonds) {
      state.SkipWithError("the load found other bonds than the generator made");
      return;
    }
  }
  double total = 0, cpu = 0;
  for (auto _ : state) {
    auto app = std::make_unique<AppState>();
    const double cpu0 = ProcessCpuSeconds();
    const auto t0 = Clock::now();
    const bool ok = LoadInto(*app, d->path, problem);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    cpu += ProcessCpuSeconds() - cpu0;
    state.SetIterationTime(seconds);
    total += seconds;
    if (!ok) {
      state.SkipWithError(problem.c_str());
      return;
    }
    app.reset();  // freeing the model is outside the measured time
  }
  d->loadSeconds = total / static_cast<double>(state.iterations());
  d->loadCpuSeconds = cpu / static_cast<double>(state.iterations());
  SetRatio(state, d->loadSeconds, d->baselineSeconds);
  state.counters["cpu_s"] = d->loadCpuSeconds;
  if (d->minimalSeconds > 0) state.counters["wall_x_minimal"] = d->loadSeconds / d->minimalSeconds;
  if (d->minimalCpuSeconds > 0)
    state.counters["cpu_x_minimal"] = d->loadCpuSeconds / d->minimalCpuSeconds;
  if (d->plainSeconds > 0) state.counters["wall_x_plain"] = d->loadSeconds / d->plainSeconds;
  if (d->plainCpuSeconds > 0)
    state.counters["cpu_x_plain"] = d->loadCpuSeconds / d->plainCpuSeconds;
  state.SetBytesProcessed(static_cast<std::int64_t>(d->fileBytes) * state.iterations());
  state.counters["model_B_per_atom_step"] = d->modelBytes / d->AtomSteps();
  state.counters["peak_rss_B_per_atom_step"] = d->peakRssBytes / d->AtomSteps();
  state.counters["kept_rss_B_per_atom_step"] = d->retainedRssBytes / d->AtomSteps();
  state.counters["file_B_per_atom_step"] = static_cast<double>(d->fileBytes) / d->AtomSteps();
}

void BM_ComputeBonds(benchmark::State& state, Dataset* d) {
  if (!d->loaded) {
    state.SkipWithError("no loaded model (the load benchmark failed)");
    return;
  }
  quorvel::QuietProgress progress;
  quorvel::StructureModel& model = d->loaded->model;
  double total = 0, cpu = 0;
  for (auto _ : state) {
    const double cpu0 = ProcessCpuSeconds();
    const auto t0 = Clock::now();
    quorvel::ComputeBonds(model, progress);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    cpu += ProcessCpuSeconds() - cpu0;
    state.SetIterationTime(seconds);
    total += seconds;
  }
  if (model.Bonds.TotalBonds() != d->expectedBonds)
    state.SkipWithError("ComputeBonds found other bonds than the generator made");
  d->bondSeconds = total / static_cast<double>(state.iterations());
  SetRatio(state, d->bondSeconds, d->baselineSeconds);
  state.counters["bonds"] = static_cast<double>(model.Bonds.TotalBonds());
  state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
}

// Files whose atoms lie far too close together: the load must still end soon, in bounded
// memory, with its one warning.
struct PiledFile {
  std::string name, path;
  std::int32_t atoms = 0, steps = 0;
};

std::vector<PiledFile>& PiledFiles() {
  static std::vector<PiledFile> all;
  return all;
}

void BM_PiledLoad(benchmark::State& state, PiledFile* f) {
  double total = 0;
  std::int64_t bonds = 0;
  std::size_t warnings = 0;
  double peak = 0;
  for (auto _ : state) {
    auto app = std::make_unique<AppState>();
    quorvel::ScriptedDialogs dialogs;
    quorvel::QuietProgress progress;
    quorvel::QuietBusy busy;
    quorvel::Ui ui{dialogs, progress, busy};
    quorvel::NoLoadHooks hooks;
    app->CurrentFile = f->path;
    const bool reset = ResetPeakRss();
    const double before = StatusBytes("VmRSS");
    const auto t0 = Clock::now();
    const bool ok = quorvel::LoadStructureFile(*app, ui, hooks);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    if (reset) peak = std::max(peak, StatusBytes("VmHWM") - before);
    state.SetIterationTime(seconds);
    total += seconds;
    if (!ok) {
      state.SkipWithError("the load refused the file");
      return;
    }
    bonds = app->model.Bonds.TotalBonds();
    warnings = dialogs.messages.size();
    app.reset();
  }
  if (warnings != 1) state.SkipWithError("the load did not warn exactly once");
  state.counters["bonds"] = static_cast<double>(bonds);
  state.counters["bonds_per_atom_step"] =
      static_cast<double>(bonds) / (static_cast<double>(f->atoms) * static_cast<double>(f->steps));
  state.counters["peak_rss_growth_MB"] = peak / 1e6;
}

std::string Fixed(double value) { return quorvel::FormatPattern(value, "#####0.00"); }

void PrintSummary() {
  std::cout << "\nSummary (ratios to the baseline, the minimal reader and the plain load of the "
               "same size; targets in brackets)\n";
  for (const Dataset& d : Datasets()) {
    // Each comparison is given when both of its rows ran (--benchmark_filter may leave some out).
    if (d.baselineSeconds > 0) {
      const double load = d.loadSeconds / d.baselineSeconds;
      const double bonds = d.bondSeconds / d.baselineSeconds;
      const double perAtomStep = d.modelBytes / d.AtomSteps();
      const double peak = d.peakRssBytes / d.AtomSteps();
      std::cout << "  " << d.Name() << ": baseline " << Fixed(d.baselineSeconds) << " s; load "
                << Fixed(load) << "x [<= 3] " << (load <= 3 ? "met" : "MISSED") << "; bonds "
                << Fixed(bonds) << "x [<= 1] " << (bonds <= 1 ? "met" : "MISSED") << "; model "
                << Fixed(perAtomStep) << " B/atom-step [<= 64] "
                << (perAtomStep <= 64 ? "met" : "MISSED") << "; peak RSS growth " << Fixed(peak)
                << " B/atom-step [<= 64] " << (peak <= 64 ? "met" : "MISSED") << "; file "
                << Fixed(static_cast<double>(d.fileBytes) / d.AtomSteps()) << " B/atom-step\n";
    }
    if (d.loadSeconds <= 0) continue;
    if (d.minimalSeconds > 0 && d.minimalCpuSeconds > 0) {
      const double wall = d.loadSeconds / d.minimalSeconds;
      const double cpu = d.loadCpuSeconds / d.minimalCpuSeconds;
      std::cout << "  " << d.Name() << " against the minimal reader (" << Fixed(d.minimalSeconds)
                << " s, " << Fixed(d.minimalCpuSeconds) << " s of processor): wall " << Fixed(wall)
                << "x [<= 1.25] " << (wall <= 1.25 ? "met" : "MISSED") << "; processor "
                << Fixed(cpu) << "x [<= 2] " << (cpu <= 2 ? "met" : "MISSED") << "\n";
    }
    if (d.plainSeconds <= 0 || d.plainCpuSeconds <= 0) continue;
    const double wall = d.loadSeconds / d.plainSeconds;
    const double cpu = d.loadCpuSeconds / d.plainCpuSeconds;
    std::cout << "  " << d.Name() << " against the plain load (" << Fixed(d.plainSeconds)
              << " s): wall " << Fixed(wall) << "x [<= 1.5] " << (wall <= 1.5 ? "met" : "MISSED")
              << "; processor " << Fixed(cpu) << "x [<= 2] " << (cpu <= 2 ? "met" : "MISSED")
              << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  std::vector<Dataset>& datasets = Datasets();
  if (!ParseSizes(Env("QUORVEL_BENCH_SIZES", "1000x1000,10000x100,100x100000"), datasets)) {
    std::cerr << "QUORVEL_BENCH_SIZES must be a list such as 1000x1000,100x100000\n";
    return 2;
  }
  const double iterations = quorvel::ReadLeadingNumber(Env("QUORVEL_BENCH_ITERATIONS", "3"));
  if (iterations < 1) {
    std::cerr << "QUORVEL_BENCH_ITERATIONS must be 1 or more\n";
    return 2;
  }

  const std::string given = Env("QUORVEL_BENCH_DIR", "");
  const bool keep = !given.empty();
  const std::filesystem::path dir =
      keep ? std::filesystem::path(given)
           : std::filesystem::temp_directory_path() / ("quorvel-bench-" + Whole(::getpid()));
  std::filesystem::create_directories(dir);

  for (Dataset& d : datasets) {
    const quorvel::XyzGenerator generator(d.atoms, kSeed);
    d.path = (dir / ("gen1_" + d.Name() + ".xyz")).string();
    d.expectedBonds = static_cast<std::int64_t>(generator.Bonds().size()) * d.steps;
    if (!keep || !std::filesystem::exists(d.path)) {
      const auto t0 = Clock::now();
      std::string error;
      if (!generator.WriteFile(d.path, d.steps, error)) {
        std::cerr << error << '\n';
        return 1;
      }
      std::cerr << "generated " << d.path << " in "
                << Fixed(std::chrono::duration<double>(Clock::now() - t0).count()) << " s\n";
    }
    d.fileBytes = std::filesystem::file_size(d.path);
  }

  // 12,000 atoms at one point (a 96 KB file), and 1,000 atoms x 100 steps of a structure
  // written in nanometres: every atom within bonding distance of hundreds of others.
  std::vector<PiledFile>& piled = PiledFiles();
  {
    PiledFile one{"piled_load/12000x1", (dir / "piled_12000.xyz").string(), 12000, 1};
    std::string text = "12000\ncoincident\n";
    for (int k = 0; k < one.atoms; ++k) text += "C 0 0 0\n";
    PiledFile tenfold{"tenfold_small_load/1000x100", (dir / "tenfold_1000x100.xyz").string(), 1000,
                      100};
    quorvel::XyzGenerator generator(tenfold.atoms, kSeed);
    generator.SetScale(0.1);
    std::string error;
    if (quorvel::ReplaceFileAtomically(one.path, text) ||
        !generator.WriteFile(tenfold.path, tenfold.steps, error)) {
      std::cerr << "cannot write the files of piled atoms " << error << "\n";
      return 1;
    }
    piled = {one, tenfold};
  }

  const auto n = static_cast<benchmark::IterationCount>(iterations);
  for (Dataset& d : datasets) {
    for (auto [name, fn] : {std::pair{"baseline", &BM_Baseline}, std::pair{"minimal", &BM_Minimal},
                            std::pair{"plain_load", &BM_PlainLoad}, std::pair{"load", &BM_Load},
                            std::pair{"compute_bonds", &BM_ComputeBonds}}) {
      benchmark::RegisterBenchmark((std::string(name) + "/" + d.Name()).c_str(), fn, &d)
          ->Iterations(n)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  for (PiledFile& f : piled)
    benchmark::RegisterBenchmark(f.name.c_str(), BM_PiledLoad, &f)
        ->Iterations(n)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();

  for (Dataset& d : datasets) d.loaded.reset();
  if (!keep) std::filesystem::remove_all(dir);
  return 0;
}
