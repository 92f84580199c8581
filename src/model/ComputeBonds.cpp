#include "model/ComputeBonds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <new>
#include <string>

#include "model/ElementTable.h"
#include "model/ParallelSteps.h"
#include "model/numbers.h"

namespace quorvel {
namespace {

// Below this many atoms the plain all-pairs loop is quicker than building a grid.
constexpr std::int32_t kGridFrom = 24;

// Cell coordinates are packed 21 bits per axis into one key. Coordinates further out than
// that many cells share the outermost cell: bonded atoms still land in neighbouring cells,
// only the search in that cell gets longer.
constexpr std::uint64_t kCellBits = 21;
constexpr std::uint64_t kMaxCell = (std::uint64_t{1} << kCellBits) - 2;

// Steps are handed to the threads in chunks of about this many atoms; the progress text is
// set between chunks, on the calling thread.
constexpr std::int64_t kAtomsPerChunk = std::int64_t{1} << 18;
// Fewer atoms than this in a chunk are not worth starting threads.
constexpr std::int64_t kParallelFrom = 2048;

// The limit of every pair of element rows, rounded to single precision once.
struct LimitTable {
  static constexpr std::size_t kRows = 256;
  std::vector<float> limit;
  LimitTable() : limit(kRows * kRows) {
    for (std::size_t a = 0; a < kRows; ++a)
      for (std::size_t b = 0; b < kRows; ++b)
        limit[a * kRows + b] = BondLimit(ElementAt(static_cast<std::uint8_t>(a)).radius,
                                         ElementAt(static_cast<std::uint8_t>(b)).radius);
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
  struct Entry {
    std::uint64_t key;
    std::int32_t atom;
  };
  std::vector<Entry> entries;
  std::vector<float> x, y, z;
  std::vector<std::int32_t> atom;
  std::vector<std::uint8_t> element;
  std::vector<std::uint64_t> cellKey;
  std::vector<std::int32_t> cellStart;
  std::vector<std::int32_t> slots;  // cell index + 1 (0 for empty) by hash, or by place
  std::vector<Entry> sorted;
  std::vector<std::int32_t> counts;
  std::vector<std::uint64_t> pairs;
};

std::uint64_t HashKey(std::uint64_t key) { return key * 0x9E3779B97F4A7C15ULL; }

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
  double minX = std::numeric_limits<double>::infinity(), minY = minX, minZ = minX;
  double maxX = -minX, maxY = -minX, maxZ = -minX;
  for (std::int32_t i = 0; i < n; ++i) {
    if (!std::isfinite(fx[i]) || !std::isfinite(fy[i]) || !std::isfinite(fz[i])) continue;
    maxRadius = std::max(maxRadius, ElementAt(fe[i]).radius);
    minX = std::min(minX, static_cast<double>(fx[i]));
    minY = std::min(minY, static_cast<double>(fy[i]));
    minZ = std::min(minZ, static_cast<double>(fz[i]));
    maxX = std::max(maxX, static_cast<double>(fx[i]));
    maxY = std::max(maxY, static_cast<double>(fy[i]));
    maxZ = std::max(maxZ, static_cast<double>(fz[i]));
  }
  if (maxRadius <= 0.0F) return true;  // no atom with finite coordinates
  const double cell = static_cast<double>(BondLimit(maxRadius, maxRadius)) * (1.0 + 1.0 / 1024);

  auto cellOf = [cell](double value, double minimum) -> std::uint64_t {
    const double q = (value - minimum) / cell;
    return q >= static_cast<double>(kMaxCell) ? kMaxCell : static_cast<std::uint64_t>(q);
  };
  s.entries.clear();
  for (std::int32_t i = 0; i < n; ++i) {
    if (!std::isfinite(fx[i]) || !std::isfinite(fy[i]) || !std::isfinite(fz[i])) continue;
    const std::uint64_t key = (cellOf(fx[i], minX) << (2 * kCellBits)) |
                              (cellOf(fy[i], minY) << kCellBits) | cellOf(fz[i], minZ);
    s.entries.push_back({key, i});
  }
  // A compact step (the usual molecule) has few cells more than atoms: a dense array of
  // them replaces the sort and the hash. Cell places follow the key order, so both ways give
  // the atoms in the same order.
  const std::uint64_t sideX = cellOf(maxX, minX) + 1, sideY = cellOf(maxY, minY) + 1,
                      sideZ = cellOf(maxZ, minZ) + 1;
  const bool dense =
      static_cast<double>(sideX) * static_cast<double>(sideY) * static_cast<double>(sideZ) <=
      4.0 * static_cast<double>(s.entries.size()) + 64.0;
  constexpr std::uint64_t kAxisMask = (std::uint64_t{1} << kCellBits) - 1;
  auto place = [sideY, sideZ](std::uint64_t cx, std::uint64_t cy, std::uint64_t cz) {
    return static_cast<std::size_t>((cx * sideY + cy) * sideZ + cz);
  };
  auto placeOf = [&](std::uint64_t key) {
    return place(key >> (2 * kCellBits), (key >> kCellBits) & kAxisMask, key & kAxisMask);
  };
  if (dense) {
    // Counting sort; atoms enter in increasing order, so each cell keeps them so.
    s.counts.assign(static_cast<std::size_t>(sideX * sideY * sideZ) + 1, 0);
    for (const Scratch::Entry& e : s.entries) ++s.counts[placeOf(e.key) + 1];
    for (std::size_t c = 1; c < s.counts.size(); ++c) s.counts[c] += s.counts[c - 1];
    s.sorted.resize(s.entries.size());
    for (const Scratch::Entry& e : s.entries)
      s.sorted[static_cast<std::size_t>(s.counts[placeOf(e.key)]++)] = e;
    s.entries.swap(s.sorted);
  } else {
    std::sort(s.entries.begin(), s.entries.end(),
              [](const Scratch::Entry& a, const Scratch::Entry& b) {
                return a.key != b.key ? a.key < b.key : a.atom < b.atom;
              });
  }

  // Atoms in cell order, with their coordinates side by side for the inner loops.
  const std::size_t m = s.entries.size();
  s.x.resize(m);
  s.y.resize(m);
  s.z.resize(m);
  s.atom.resize(m);
  s.element.resize(m);
  s.cellKey.clear();
  s.cellStart.clear();
  for (std::size_t k = 0; k < m; ++k) {
    const std::int32_t i = s.entries[k].atom;
    s.x[k] = fx[i];
    s.y[k] = fy[i];
    s.z[k] = fz[i];
    s.atom[k] = i;
    s.element[k] = fe[i];
    if (k == 0 || s.entries[k].key != s.entries[k - 1].key) {
      s.cellKey.push_back(s.entries[k].key);
      s.cellStart.push_back(static_cast<std::int32_t>(k));
    }
  }
  s.cellStart.push_back(static_cast<std::int32_t>(m));
  const std::size_t cells = s.cellKey.size();

  // Open addressing on the top bits of a multiplicative hash, which mix all three axes; or
  // the cell's place in the dense array.
  int slotBits = 1;
  while ((std::size_t{1} << slotBits) < 2 * cells) ++slotBits;
  const std::size_t slotCount =
      dense ? static_cast<std::size_t>(sideX * sideY * sideZ) : std::size_t{1} << slotBits;
  const std::size_t mask = slotCount - 1;
  const int shift = 64 - slotBits;
  s.slots.assign(slotCount, 0);
  for (std::size_t c = 0; c < cells; ++c) {
    if (dense) {
      s.slots[placeOf(s.cellKey[c])] = static_cast<std::int32_t>(c + 1);
      continue;
    }
    std::size_t h = HashKey(s.cellKey[c]) >> shift;
    while (s.slots[h] != 0) h = (h + 1) & mask;
    s.slots[h] = static_cast<std::int32_t>(c + 1);
  }
  auto findCell = [&](std::uint64_t cx, std::uint64_t cy, std::uint64_t cz) -> std::int32_t {
    if (dense) return cx < sideX && cy < sideY && cz < sideZ ? s.slots[place(cx, cy, cz)] - 1 : -1;
    const std::uint64_t key = cx << (2 * kCellBits) | cy << kCellBits | cz;
    std::size_t h = HashKey(key) >> shift;
    while (s.slots[h] != 0) {
      const std::int32_t c = s.slots[h] - 1;
      if (s.cellKey[static_cast<std::size_t>(c)] == key) return c;
      h = (h + 1) & mask;
    }
    return -1;
  };

  // Each unordered pair of cells is visited once: the cell itself and the 13 neighbours
  // that come after it in (x, y, z) order.
  static constexpr std::array<std::array<int, 3>, 13> kForward = {{{0, 0, 1},
                                                                   {0, 1, -1},
                                                                   {0, 1, 0},
                                                                   {0, 1, 1},
                                                                   {1, -1, -1},
                                                                   {1, -1, 0},
                                                                   {1, -1, 1},
                                                                   {1, 0, -1},
                                                                   {1, 0, 0},
                                                                   {1, 0, 1},
                                                                   {1, 1, -1},
                                                                   {1, 1, 0},
                                                                   {1, 1, 1}}};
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
  for (std::size_t c = 0; c < cells && !full; ++c) {
    const auto begin = static_cast<std::size_t>(s.cellStart[c]);
    const auto end = static_cast<std::size_t>(s.cellStart[c + 1]);
    for (std::size_t a = begin; a < end && !full; ++a)
      for (std::size_t b = a + 1; b < end && !full; ++b) test(a, b);
    const std::uint64_t key = s.cellKey[c];
    const auto cx = static_cast<std::int64_t>(key >> (2 * kCellBits));
    const auto cy = static_cast<std::int64_t>((key >> kCellBits) & kAxisMask);
    const auto cz = static_cast<std::int64_t>(key & kAxisMask);
    for (const auto& d : kForward) {
      const std::int64_t nx = cx + d[0], ny = cy + d[1], nz = cz + d[2];
      if (ny < 0 || nz < 0 || nx > static_cast<std::int64_t>(kMaxCell) ||
          ny > static_cast<std::int64_t>(kMaxCell) || nz > static_cast<std::int64_t>(kMaxCell))
        continue;
      const std::int32_t other =
          findCell(static_cast<std::uint64_t>(nx), static_cast<std::uint64_t>(ny),
                   static_cast<std::uint64_t>(nz));
      if (other < 0) continue;
      const auto oBegin = static_cast<std::size_t>(s.cellStart[static_cast<std::size_t>(other)]);
      const auto oEnd = static_cast<std::size_t>(s.cellStart[static_cast<std::size_t>(other) + 1]);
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
    model.Bonds.SetStep(0, Perceive(model, 0, scratch, stopped));
    for (std::int32_t s = 1; s < steps; ++s) model.Bonds.CopyStep(0, s);
    model.FirstStepBondsOnly = false;
    if (stopped) perception = {0, 1};
    return perception;
  }

  const std::int64_t perChunk =
      std::max<std::int64_t>(20, kAtomsPerChunk / std::max<std::int32_t>(model.AtomCount, 1));
  const int workers = WorkerCount();
  std::vector<Scratch> scratch(static_cast<std::size_t>(workers));
  std::vector<std::uint8_t> stoppedInChunk;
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
    std::vector<std::uint8_t>& stopped = stoppedInChunk;
    stopped.assign(static_cast<std::size_t>(chunkSteps), 0);
    ForEachStepInParallel(begin, end, parallel ? workers : 1, [&](std::int32_t s, int worker) {
      bool cut = false;
      model.Bonds.SetStep(s, Perceive(model, s, scratch[static_cast<std::size_t>(worker)], cut));
      stopped[static_cast<std::size_t>(s - begin)] = cut ? 1 : 0;
    });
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
