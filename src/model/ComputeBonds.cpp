#include "model/ComputeBonds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <new>
#include <span>
#include <string>

#include "model/CellGrid.h"
#include "model/ElementTable.h"
#include "model/ParallelSteps.h"
#include "model/numbers.h"

namespace quorvel {
namespace {

// Below this many atoms the plain all-pairs loop is quicker than building a grid.
constexpr std::int32_t kGridFrom = 24;

// Steps are handed to the threads in chunks of about this many atoms; the progress text is
// set between chunks, on the calling thread.
constexpr std::int64_t kAtomsPerChunk = std::int64_t{1} << 20;
constexpr std::int64_t kStepsPerChunk = std::int64_t{1} << 16;
// Fewer atoms than this in a chunk are not worth starting threads.
constexpr std::int64_t kParallelFrom = 2048;

// The limit of every pair of element rows, rounded to single precision once.
struct LimitTable {
  static constexpr std::size_t kRows = 256;
  std::vector<float> limit;
  LimitTable() : limit(kRows * kRows) {
    for (std::size_t a = 0; a < kRows; ++a)
      for (std::size_t b = 0; b < kRows; ++b)
        limit[a * kRows + b] =
            PairBondLimit(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b));
  }
  float operator()(std::uint8_t a, std::uint8_t b) const {
    return limit[static_cast<std::size_t>(a) * kRows + b];
  }
};

const LimitTable& Limits() {
  static const LimitTable table;
  return table;
}

// Working memory of one thread, kept from step to step.
struct Scratch {
  CellGrid grid;
  std::vector<float> x, y, z;  // atoms in cell order
  std::vector<std::int32_t> atom;
  std::vector<std::uint8_t> element;
  std::vector<std::uint64_t> pairs;
};

void AllPairs(const StructureModel& model, std::int32_t step, std::vector<BondPair>& out) {
  const LimitTable& limits = Limits();
  const std::size_t base = model.Index(0, step);
  const auto n = static_cast<std::size_t>(model.AtomCount);
  const float* x = model.FileX.data() + base;
  const float* y = model.FileY.data() + base;
  const float* z = model.FileZ.data() + base;
  const std::uint8_t* e = model.ElementIndex.data() + base;
  for (std::size_t i = 0; i + 1 < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (MeetsBondRule(x[i], y[i], z[i], x[j], y[j], z[j], limits(e[i], e[j])))
        out.push_back({static_cast<std::int32_t>(i), static_cast<std::int32_t>(j)});
}

// False when the step reached the most bonds it may have and was stopped there.
bool GridPairs(const StructureModel& model, std::int32_t step, Scratch& s,
               std::vector<BondPair>& out) {
  const LimitTable& limits = Limits();
  const std::size_t base = model.Index(0, step);
  const std::int32_t n = model.AtomCount;
  const float* fx = model.FileX.data() + base;
  const float* fy = model.FileY.data() + base;
  const float* fz = model.FileZ.data() + base;
  const std::uint8_t* fe = model.ElementIndex.data() + base;

  // The cell edge is the largest limit any two atoms of the step can have, plus a margin
  // that covers the rounding of distances and cell coordinates.
  float maxRadius = 0.0F;
  bool published = false;
  for (std::int32_t i = 0; i < n; ++i)
    if (std::isfinite(fx[i]) && std::isfinite(fy[i]) && std::isfinite(fz[i])) {
      maxRadius = std::max(maxRadius, ElementAt(fe[i]).radius);
      published = published || ElementAt(fe[i]).published;
    }
  if (maxRadius <= 0.0F) return true;  // no atom with finite coordinates
  const double reach = static_cast<double>(BondLimit(maxRadius, maxRadius)) +
                       (published ? kPublishedRadiusTolerance : 0.0);
  s.grid.Build(fx, fy, fz, n, reach * (1.0 + 1.0 / 1024));
  const CellGrid& grid = s.grid;

  // Atoms in cell order, with their coordinates side by side for the inner loops.
  const std::vector<std::int32_t>& atoms = grid.Atoms();
  const std::size_t m = atoms.size();
  s.x.resize(m);
  s.y.resize(m);
  s.z.resize(m);
  s.atom.assign(atoms.begin(), atoms.end());
  s.element.resize(m);
  for (std::size_t k = 0; k < m; ++k) {
    const auto i = static_cast<std::size_t>(atoms[k]);
    s.x[k] = fx[i];
    s.y[k] = fy[i];
    s.z[k] = fz[i];
    s.element[k] = fe[i];
  }

  s.pairs.clear();
  const auto most = static_cast<std::size_t>(kMostBondsPerAtom * n);
  bool full = false;
  auto test = [&](std::size_t a, std::size_t b) {
    if (MeetsBondRule(s.x[a], s.y[a], s.z[a], s.x[b], s.y[b], s.z[b],
                      limits(s.element[a], s.element[b]))) {
      // Only a bond beyond the most a step may hold stops it; reaching that number does not.
      if (s.pairs.size() >= most) {
        full = true;
        return;
      }
      const auto i = static_cast<std::uint64_t>(std::min(s.atom[a], s.atom[b]));
      const auto j = static_cast<std::uint64_t>(std::max(s.atom[a], s.atom[b]));
      s.pairs.push_back(i << 32 | j);
    }
  };
  for (std::size_t c = 0; c < grid.Cells() && !full; ++c) {
    const std::size_t begin = grid.CellBegin(c), end = grid.CellEnd(c);
    for (std::size_t a = begin; a < end && !full; ++a)
      for (std::size_t b = a + 1; b < end && !full; ++b) test(a, b);
    const auto [cx, cy, cz] = grid.Place(c);
    for (const auto& d : CellGrid::kForward) {
      const std::int64_t other = grid.Find(cx + d[0], cy + d[1], cz + d[2]);
      if (other < 0) continue;
      const std::size_t oBegin = grid.CellBegin(static_cast<std::size_t>(other));
      const std::size_t oEnd = grid.CellEnd(static_cast<std::size_t>(other));
      for (std::size_t a = begin; a < end && !full; ++a)
        for (std::size_t b = oBegin; b < oEnd && !full; ++b) test(a, b);
    }
  }

  std::sort(s.pairs.begin(), s.pairs.end());
  out.reserve(s.pairs.size());
  for (const std::uint64_t p : s.pairs)
    out.push_back({static_cast<std::int32_t>(p >> 32), static_cast<std::int32_t>(p & 0xFFFFFFFFU)});
  return !full;
}

// Below kGridFrom atoms no step can reach the most bonds it may have.
static_assert((kGridFrom - 1) * (kGridFrom - 2) / 2 < kMostBondsPerAtom * (kGridFrom - 1));

std::vector<BondPair> Perceive(const StructureModel& model, std::int32_t step, Scratch& scratch,
                               bool& stopped) {
  std::vector<BondPair> out;
  stopped = false;
  if (model.AtomCount < kGridFrom)
    AllPairs(model, step, out);
  else
    stopped = !GridPairs(model, step, scratch, out);
  return out;
}

}  // namespace

float PairBondLimit(std::uint8_t rowI, std::uint8_t rowJ) {
  const ElementRow& a = ElementAt(rowI);
  const ElementRow& b = ElementAt(rowJ);
  const float limit = BondLimit(a.radius, b.radius);
  if (!(a.published && b.published)) return limit;
  return static_cast<float>(static_cast<double>(limit) + kPublishedRadiusTolerance);
}

std::vector<BondPair> PerceiveStepBonds(const StructureModel& model, std::int32_t step,
                                        bool* stopped) {
  Scratch scratch;
  bool cut = false;
  std::vector<BondPair> out = Perceive(model, step, scratch, cut);
  if (stopped != nullptr) *stopped = cut;
  return out;
}

std::string StoppedBondsMessage(const BondPerception& perception) {
  const std::int64_t others = perception.stoppedSteps - 1;
  return "Step " + IntegerText(std::int64_t{perception.firstStopped} + 1) +
         (others > 0
              ? " and " + IntegerText(others) + (others == 1 ? " other step" : " other steps")
              : std::string()) +
         (others > 0 ? " have" : " has") + " more than " + IntegerText(kMostBondsPerAtom) +
         " bonds per atom, which no real molecule has; bonds were found there only up to that "
         "number. The atoms lie far too close together: are the coordinates in Ångström? (A file "
         "in nanometres, read as Ångström, puts them ten times too close.)";
}

BondPerception ComputeBonds(StructureModel& model, Progress& progress) {
  BondPerception perception;
  const std::int32_t steps = model.StepCount;
  model.Bonds.Reset(model.AtomCount, steps);
  if (steps <= 0 || model.AtomCount <= 0) {
    model.FirstStepBondsOnly = false;
    return perception;
  }

  if (model.FirstStepBondsOnly) {
    Scratch scratch;
    bool stopped = false;
    // Step 1's bonds in every step, appended a block of copies at a time.
    const std::vector<BondPair> first = Perceive(model, 0, scratch, stopped);
    const std::vector<std::vector<BondPair>> copies(
        static_cast<std::size_t>(std::min<std::int32_t>(steps, 1024)), first);
    for (std::int32_t s = 0; s < steps; s += static_cast<std::int32_t>(copies.size()))
      model.Bonds.AppendSteps(std::span(copies).first(
          std::min<std::size_t>(copies.size(), static_cast<std::size_t>(steps - s))));
    model.FirstStepBondsOnly = false;
    if (stopped) perception = {0, 1};
    return perception;
  }

  // At most kStepsPerChunk steps, which bounds the lists kept until the chunk is stored.
  const std::int64_t perChunk = std::clamp<std::int64_t>(
      kAtomsPerChunk / std::max<std::int32_t>(model.AtomCount, 1), 20, kStepsPerChunk);
  const int workers = WorkerCount();
  std::vector<Scratch> scratch(static_cast<std::size_t>(workers));
  std::vector<std::uint8_t> stopped;
  std::vector<std::vector<BondPair>> lists;
  std::int32_t begin = 0;
  while (begin < steps) {
    const auto end = static_cast<std::int32_t>(std::min<std::int64_t>(steps, begin + perChunk));
    for (std::int32_t s = begin; s < end; ++s)
      if ((s + 1) % 20 == 0)
        progress.Report("Calculating bonds for step number " + IntegerText(std::int64_t{s} + 1));

    // Small work is done on the calling thread: starting threads would cost more.
    const std::int32_t chunkSteps = end - begin;
    const bool parallel =
        chunkSteps > 1 && static_cast<std::int64_t>(chunkSteps) * model.AtomCount >= kParallelFrom;
    stopped.assign(static_cast<std::size_t>(chunkSteps), 0);
    lists.resize(static_cast<std::size_t>(chunkSteps));
    ForEachStepInParallel(begin, end, parallel ? workers : 1, [&](std::int32_t s, int worker) {
      bool cut = false;
      const auto k = static_cast<std::size_t>(s - begin);
      lists[k] = Perceive(model, s, scratch[static_cast<std::size_t>(worker)], cut);
      stopped[k] = cut ? 1 : 0;
    });
    model.Bonds.AppendSteps(std::span(lists).first(static_cast<std::size_t>(chunkSteps)));
    for (std::int32_t s = begin; s < end; ++s) {
      if (stopped[static_cast<std::size_t>(s - begin)] == 0) continue;
      if (perception.firstStopped < 0) perception.firstStopped = s;
      ++perception.stoppedSteps;
    }
    begin = end;
  }
  return perception;
}

}  // namespace quorvel
