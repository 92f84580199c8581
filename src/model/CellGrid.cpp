/*
 * Turns the atom coordinates of one step into packed cell keys, orders the atoms by key, and
 * records where each run of equal keys starts. Build fills all the arrays, and Place and Find read
 * them, so cell indices hold only until the next Build. Build also picks one of two layouts for
 * slots_, and Find must look up with the same one.
 */
#include "model/CellGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvel {
namespace {

constexpr std::uint64_t kAxisMask = (std::uint64_t{1} << CellGrid::kCellBits) - 1;

std::uint64_t HashKey(std::uint64_t key) { return key * 0x9E3779B97F4A7C15ULL; }

bool Finite(float x, float y, float z) {
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

}  // namespace

// Needs values no smaller than the stored minima, as a negative quotient can't be cast to
// unsigned. The cap is tested in double, before the cast. With edge 2 and minimum -1, 4.5 gives
// 2.75, so cell 2.
std::uint64_t CellGrid::Key(double x, double y, double z) const {
  auto cellOf = [this](double value, double minimum) -> std::uint64_t {
    const double q = (value - minimum) / edge_;
    return q >= static_cast<double>(kMaxCell) ? kMaxCell : static_cast<std::uint64_t>(q);
  };
  return cellOf(x, minX_) << (2 * kCellBits) | cellOf(y, minY_) << kCellBits | cellOf(z, minZ_);
}

// With sides 2, 3 and 4, cell (1, 2, 3) gets (1 * 3 + 2) * 4 + 3 = 23, the last of 24 places.
std::size_t CellGrid::DensePlace(std::uint64_t key) const {
  return static_cast<std::size_t>(
      ((key >> (2 * kCellBits)) * sideY_ + ((key >> kCellBits) & kAxisMask)) * sideZ_ +
      (key & kAxisMask));
}

void CellGrid::Build(const float* x, const float* y, const float* z, std::int32_t n, double edge) {
  edge_ = edge;
  double minX = std::numeric_limits<double>::infinity(), minY = minX, minZ = minX;
  double maxX = -minX, maxY = -minX, maxZ = -minX;
  for (std::int32_t i = 0; i < n; ++i) {
    if (!Finite(x[i], y[i], z[i])) continue;
    minX = std::min(minX, static_cast<double>(x[i]));
    minY = std::min(minY, static_cast<double>(y[i]));
    minZ = std::min(minZ, static_cast<double>(z[i]));
    maxX = std::max(maxX, static_cast<double>(x[i]));
    maxY = std::max(maxY, static_cast<double>(y[i]));
    maxZ = std::max(maxZ, static_cast<double>(z[i]));
  }
  // Key subtracts these, so they must be set before the next loop.
  minX_ = minX;
  minY_ = minY;
  minZ_ = minZ;
  entries_.clear();
  for (std::int32_t i = 0; i < n; ++i)
    if (Finite(x[i], y[i], z[i])) entries_.push_back({Key(x[i], y[i], z[i]), i});
  key_.clear();
  start_.clear();
  atom_.clear();
  // slots_ may still describe an earlier step here; Find avoids it by testing key_ first.
  if (entries_.empty()) {
    start_.push_back(0);
    return;
  }

  // A compact step has few cells more than atoms: a dense array of them replaces the sort
  // and the hash. Dense places follow the key order, so both give the atoms in one order.
  const std::uint64_t corner = Key(maxX, maxY, maxZ);
  sideX_ = (corner >> (2 * kCellBits)) + 1;
  sideY_ = ((corner >> kCellBits) & kAxisMask) + 1;
  sideZ_ = (corner & kAxisMask) + 1;
  // 100 atoms allow up to 464 places: 8 x 8 x 7 is dense, 8 x 8 x 8 is hashed.
  dense_ =
      static_cast<double>(sideX_) * static_cast<double>(sideY_) * static_cast<double>(sideZ_) <=
      4.0 * static_cast<double>(entries_.size()) + 64.0;
  if (dense_) {
    // Counting sort; atoms enter in increasing order, so each cell keeps them so.
    counts_.assign(static_cast<std::size_t>(sideX_ * sideY_ * sideZ_) + 1, 0);
    // Counting one place further on makes the running sum give each place's start: atoms in places
    // 0, 2, 0 give 0, 2, 0, 1, then 0, 2, 2, 3.
    for (const Entry& e : entries_) ++counts_[DensePlace(e.key) + 1];
    for (std::size_t c = 1; c < counts_.size(); ++c) counts_[c] += counts_[c - 1];
    sorted_.resize(entries_.size());
    for (const Entry& e : entries_)
      sorted_[static_cast<std::size_t>(counts_[DensePlace(e.key)]++)] = e;
    entries_.swap(sorted_);
  } else {
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
      // std::sort isn't stable, so the atom number breaks ties.
      return a.key != b.key ? a.key < b.key : a.atom < b.atom;
    });
  }

  const std::size_t m = entries_.size();
  atom_.resize(m);
  for (std::size_t k = 0; k < m; ++k) {
    atom_[k] = entries_[k].atom;
    // Keys 5, 5, 9 give key_ 5, 9 and start_ 0, 2, then the closing 3.
    if (k == 0 || entries_[k].key != entries_[k - 1].key) {
      key_.push_back(entries_[k].key);
      start_.push_back(static_cast<std::int32_t>(k));
    }
  }
  start_.push_back(static_cast<std::int32_t>(m));

  // Open addressing on the top bits of a multiplicative hash, which mix all three axes; or
  // the cell's place in the dense array.
  const std::size_t cells = key_.size();
  int slotBits = 1;
  while ((std::size_t{1} << slotBits) < 2 * cells) ++slotBits;
  const std::size_t slotCount =
      dense_ ? static_cast<std::size_t>(sideX_ * sideY_ * sideZ_) : std::size_t{1} << slotBits;
  mask_ = slotCount - 1;
  shift_ = 64 - slotBits;
  slots_.assign(slotCount, 0);
  for (std::size_t c = 0; c < cells; ++c) {
    if (dense_) {
      slots_[DensePlace(key_[c])] = static_cast<std::int32_t>(c + 1);
      continue;
    }
    std::size_t h = HashKey(key_[c]) >> shift_;
    while (slots_[h] != 0) h = (h + 1) & mask_;
    slots_[h] = static_cast<std::int32_t>(c + 1);
  }
}

std::array<std::int64_t, 3> CellGrid::Place(std::size_t c) const {
  const std::uint64_t key = key_[c];
  return {static_cast<std::int64_t>(key >> (2 * kCellBits)),
          static_cast<std::int64_t>((key >> kCellBits) & kAxisMask),
          static_cast<std::int64_t>(key & kAxisMask)};
}

std::int64_t CellGrid::Find(std::int64_t cx, std::int64_t cy, std::int64_t cz) const {
  if (key_.empty() || cx < 0 || cy < 0 || cz < 0) return -1;
  const auto ux = static_cast<std::uint64_t>(cx), uy = static_cast<std::uint64_t>(cy),
             uz = static_cast<std::uint64_t>(cz);
  if (dense_) {
    // Each axis needs its own test: with sides 2, 3 and 4, (0, 0, 4) would land on the place of
    // (0, 1, 0).
    if (ux >= sideX_ || uy >= sideY_ || uz >= sideZ_) return -1;
    return std::int64_t{slots_[static_cast<std::size_t>((ux * sideY_ + uy) * sideZ_ + uz)]} - 1;
  }
  if (ux > kMaxCell || uy > kMaxCell || uz > kMaxCell) return -1;
  const std::uint64_t key = ux << (2 * kCellBits) | uy << kCellBits | uz;
  std::size_t h = HashKey(key) >> shift_;
  while (slots_[h] != 0) {
    const std::int32_t c = slots_[h] - 1;
    // Different cells can share a probe run, so the whole key is compared.
    if (key_[static_cast<std::size_t>(c)] == key) return c;
    h = (h + 1) & mask_;
  }
  return -1;
}

}  // namespace quorvel
