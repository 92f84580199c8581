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
  std::int32_t first = 0;  // 0-based atom index, first < second
  std::int32_t second = 0;
  bool operator==(const BondPair&) const = default;
};

class BondTables {
 public:
  // Empties the tables and sizes them for atoms x steps, with no bonds.
  void Reset(std::int32_t atoms, std::int32_t steps);

  // Sets the bonds of one step from a list already in bond-list order (used by perception).
  // Steps may be set in any order, also from several threads at once for different steps.
  // Pairs are stored smaller atom first; pairs out of range, of an atom with itself, or
  // repeated, are dropped, so the list and the neighbours always agree.
  void SetStep(std::int32_t step, std::vector<BondPair> list);
  // Makes step `to` hold the same bonds as step `from`.
  void CopyStep(std::int32_t from, std::int32_t to);

  std::int32_t Count(std::int32_t step) const;
  // The bond list of a step (BondList): bond b is List(step)[b].
  std::span<const BondPair> List(std::int32_t step) const;
  // The sorted neighbours of an atom in a step.
  std::span<const std::int32_t> Neighbours(std::int32_t atom, std::int32_t step) const;
  bool Bonded(std::int32_t i, std::int32_t j, std::int32_t step) const;
  std::int64_t TotalBonds() const;

  // Bond edits: Add appends (i, j) with the smaller atom first to the end of the step's list;
  // Remove deletes it from the list, keeping the order of the others. Both keep the
  // neighbour lists in step. They return false when nothing changed (also for atoms or a
  // step out of range, or i == j).
  bool Add(std::int32_t i, std::int32_t j, std::int32_t step);
  bool Remove(std::int32_t i, std::int32_t j, std::int32_t step);

  std::int32_t Atoms() const { return atoms_; }
  std::int32_t Steps() const { return static_cast<std::int32_t>(steps_.size()); }
  // Bytes held, for the memory benchmark.
  std::size_t MemoryBytes() const;

 private:
  // One step: its bond list, and its neighbours in compressed form: `adjacency` holds
  // atoms + 1 offsets followed by the neighbour atoms, so one allocation serves all atoms.
  // A step without bonds keeps `adjacency` empty.
  struct StepBonds {
    std::vector<BondPair> list;
    std::vector<std::int32_t> adjacency;
  };
  void BuildAdjacency(StepBonds& step) const;
  bool InStepRange(std::int32_t step) const {
    return step >= 0 && step < static_cast<std::int32_t>(steps_.size());
  }
  bool InAtomRange(std::int32_t atom) const { return atom >= 0 && atom < atoms_; }

  std::int32_t atoms_ = 0;
  std::vector<StepBonds> steps_;
};

}  // namespace quorvel
