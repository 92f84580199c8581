#pragma once
// The atoms of one step sorted into cubic cells of one edge, for bond perception: two atoms
// closer than the edge lie in the same cell or in neighbouring ones. Cells are numbered in
// (x, y, z) order of their coordinates, and a cell holds its atoms in increasing order. A
// compact step (the usual molecule) keeps its cells in a dense array; a spread-out one in a
// hash table, which gives the same cells in the same order.

#include <array>
#include <cstdint>
#include <vector>

namespace quorvel {

class CellGrid {
 public:
  // Cell coordinates are packed 21 bits per axis into one key. Coordinates further out than
  // that many cells share the outermost cell: close atoms still land in neighbouring cells,
  // only the search in that cell gets longer.
  static constexpr std::uint64_t kCellBits = 21;
  static constexpr std::uint64_t kMaxCell = (std::uint64_t{1} << kCellBits) - 2;

  // Each unordered pair of neighbouring cells once: a cell and the 13 neighbours that come
  // after it in (x, y, z) order.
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

  // Sorts atoms 0 .. n-1 into cells of edge `edge` (> 0), counted from the smallest
  // coordinate of each axis; an atom with a coordinate that is not finite is left out.
  // The arrays are kept from one step to the next.
  void Build(const float* x, const float* y, const float* z, std::int32_t n, double edge);

  // Cells that hold atoms, in (x, y, z) order.
  std::size_t Cells() const { return key_.size(); }
  // The atoms of cell c are Atoms()[CellBegin(c)] .. [CellEnd(c) - 1], in increasing order.
  std::size_t CellBegin(std::size_t c) const { return static_cast<std::size_t>(start_[c]); }
  std::size_t CellEnd(std::size_t c) const { return static_cast<std::size_t>(start_[c + 1]); }
  // Every atom placed, cell by cell.
  const std::vector<std::int32_t>& Atoms() const { return atom_; }
  // The coordinates of cell c.
  std::array<std::int64_t, 3> Place(std::size_t c) const;
  // The index of the cell at these coordinates, or -1 when it holds no atom (or lies outside
  // the grid).
  std::int64_t Find(std::int64_t cx, std::int64_t cy, std::int64_t cz) const;

 private:
  struct Entry {
    std::uint64_t key;
    std::int32_t atom;
  };
  std::uint64_t Key(double x, double y, double z) const;
  std::size_t DensePlace(std::uint64_t key) const;

  double edge_ = 1.0;
  double minX_ = 0, minY_ = 0, minZ_ = 0;
  bool dense_ = false;
  std::uint64_t sideX_ = 0, sideY_ = 0, sideZ_ = 0;
  int shift_ = 63;
  std::size_t mask_ = 0;
  std::vector<Entry> entries_, sorted_;
  std::vector<std::int32_t> counts_;
  std::vector<std::uint64_t> key_;   // by cell
  std::vector<std::int32_t> start_;  // by cell, and one past the last
  std::vector<std::int32_t> slots_;  // cell + 1 (0 empty), by hash or by dense place
  std::vector<std::int32_t> atom_;   // atoms in cell order
};

}  // namespace quorvel
