#pragma once
// Bonds of every step, held twice and always in agreement: the bond list of each step (pairs
// with the smaller atom first, in increasing order of first then second atom, as bond
// perception produces them; edits append or remove) and a sorted neighbour list per atom
// and step that answers Bonded(i, j, s) and "the neighbours of c" quickly. No dense
// atom x atom x step matrix is ever made, and a step may hold any number of bonds. The bonds
// perception finds are held in one flat store for all steps; a step that is edited or set
// afterwards gets lists of its own.

#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace quorvel {

struct BondPair {
  std::int32_t first = 0;  // 0-based atom index, first < second
  std::int32_t second = 0;
  bool operator==(const BondPair&) const = default;
};

// An allocator whose resize leaves new numbers unset instead of zero: for a table the
// threads fill right after it grows.
template <typename T>
struct UnfilledAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UnfilledAllocator<U>;
  };
  UnfilledAllocator() = default;
  template <typename U>
  explicit UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}
  template <typename U>
  void construct(U* place) noexcept {
    ::new (static_cast<void*>(place)) U;
  }
  template <typename U, typename... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }
};

class BondTables {
 public:
  BondTables() = default;
  BondTables(const BondTables& other);
  BondTables& operator=(const BondTables& other);
  BondTables(BondTables&&) noexcept = default;
  BondTables& operator=(BondTables&&) noexcept = default;
  ~BondTables() = default;

  // Empties the tables and sizes them for atoms x steps, with no bonds.
  void Reset(std::int32_t atoms, std::int32_t steps);

  // Appends the bonds of the next steps not yet filled, one list each, in step order, as
  // perception gives them: in bond-list order, the smaller atom first, in range, none
  // repeated. The neighbour lists are built on all cores.
  void AppendSteps(std::span<const std::vector<BondPair>> lists);
  // Sets the bonds of one step from a list already in bond-list order. Steps may be set in any
  // order, one at a time. Pairs are stored smaller
  // atom first; pairs out of range, of an atom with itself, or repeated, are dropped, so the
  // list and the neighbours always agree.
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
  std::int32_t Steps() const { return steps_; }
  // Bytes held, for the memory benchmark.
  std::size_t MemoryBytes() const;

 private:
  // A step's own bonds: its bond list, and its neighbours in compressed form: `adjacency`
  // holds atoms + 1 offsets followed by the neighbour atoms, so one allocation serves all
  // atoms. A step without bonds keeps `adjacency` empty. The flat store lays each step out
  // the same way.
  struct StepBonds {
    std::vector<BondPair> list;
    std::vector<std::int32_t> adjacency;
  };
  struct StepView {
    std::span<const BondPair> list;
    std::span<const std::int32_t> adjacency;
  };
  StepView View(std::int32_t step) const;
  // The step's own lists, made from the flat store's on the first edit.
  StepBonds& Own(std::int32_t step);
  std::unique_ptr<StepBonds>& OwnSlot(std::int32_t step);
  void BuildAdjacency(StepBonds& step) const;
  void BuildAdjacency(std::span<const BondPair> list, std::int32_t* adjacency) const;
  std::size_t AdjacencySize(std::size_t bonds) const {
    return bonds == 0 ? 0 : static_cast<std::size_t>(atoms_) + 1 + 2 * bonds;
  }
  bool InStepRange(std::int32_t step) const { return step >= 0 && step < steps_; }
  bool InAtomRange(std::int32_t atom) const { return atom >= 0 && atom < atoms_; }

  std::int32_t atoms_ = 0;
  std::int32_t steps_ = 0;
  // The flat store: step s (below the steps filled) has pairs [pairStart_[s], pairStart_[s+1])
  // and adjacency [adjacencyStart_[s], adjacencyStart_[s+1]).
  std::vector<BondPair> pairs_;
  // Sized without zeros, as every entry is written at once by the threads that build it.
  std::vector<std::int32_t, UnfilledAllocator<std::int32_t>> adjacency_;
  std::vector<std::uint64_t> pairStart_{0}, adjacencyStart_{0};
  // By step, set where a step has its own; empty until the first step gets its own.
  std::vector<std::unique_ptr<StepBonds>> own_;
};

}  // namespace quorvel
