#pragma once
// Bonds of every step, held twice and always in agreement: the bond list of each step (pairs
// with the smaller atom first, in increasing order of first then second atom, as bond
// perception produces them; edits append or remove) and a sorted neighbour list per atom
// and step that answers Bonded(i, j, s) and "the neighbours of c" quickly. No dense
// atom x atom x step matrix is ever made, and a step may hold any number of bonds.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace quorvel {

struct BondPair {
  std::int32_t first = 0;   // 0-based atom index, first < second
  std::int32_t second = 0;
  bool operator==(const BondPair&) const = default;
};

class BondTables {
 public:
  // Empties the tables and sizes them for atoms x steps, with no bonds.
  void Reset(std::int32_t atoms, std::int32_t steps);

  // Sets the bonds of one step from a list already in bond-list order (used by perception).
  // Steps may be set in any order; each step once after Reset.
  void SetStep(std::int32_t step, std::vector<BondPair> list);

  std::int32_t Count(std::int32_t step) const;
  // The bond list of a step (BondList): bond b is List(step)[b].
  std::span<const BondPair> List(std::int32_t step) const;
  // The sorted neighbours of an atom in a step.
  std::span<const std::int32_t> Neighbours(std::int32_t atom, std::int32_t step) const;
  bool Bonded(std::int32_t i, std::int32_t j, std::int32_t step) const;
  std::int64_t TotalBonds() const;

  // Bond edits: Add appends (i, j) with the smaller atom first to the end of the step's list;
  // Remove deletes it from the list, keeping the order of the others. Both keep the
  // neighbour lists in step. They return false when nothing changed.
  bool Add(std::int32_t i, std::int32_t j, std::int32_t step);
  bool Remove(std::int32_t i, std::int32_t j, std::int32_t step);

  std::int32_t Atoms() const { return atoms_; }
  std::int32_t Steps() const { return static_cast<std::int32_t>(lists_.size()); }
  // Bytes held, for the memory benchmark.
  std::size_t MemoryBytes() const;

 private:
  std::int32_t atoms_ = 0;
  // Per step: the bond list, and a compressed neighbour table (offsets per atom into one
  // array of neighbours).
  std::vector<std::vector<BondPair>> lists_;
  std::vector<std::vector<std::int32_t>> neighbourStart_;  // atoms + 1 entries per step
  std::vector<std::vector<std::int32_t>> neighbours_;
};

}  // namespace quorvel
