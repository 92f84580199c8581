/*
 * Keeps two stacks of past states, one for undo and one for redo, with the step pushed last at the
 * back. An edit takes a Before, changes the model and hands the Before to Record, which pushes an
 * undo step; Undo and Redo swap a step with the live model and push what came out onto the other
 * stack. Both stacks share the total bytes_, which Push holds to the limit by dropping steps from
 * the front. Generation numbers travel with whole-model steps and tell whether the sequence is the
 * saved one.
 */
#include "analysis/EditHistory.h"

#include <unistd.h>

#include <algorithm>
#include <new>
#include <string>

namespace quorvel {
namespace {

template <class T>
std::size_t VectorBytes(const std::vector<T>& v) {
  return v.capacity() * sizeof(T);
}

// A vector added to StructureModel must be counted here too, or the byte limit is checked against
// too small a total.
std::size_t ModelBytes(const StructureModel& m) {
  std::size_t bytes = sizeof(m) + VectorBytes(m.StepAtomCount) + VectorBytes(m.StepTitle) +
                      VectorBytes(m.AtomSymbol) + VectorBytes(m.ElementIndex) +
                      VectorBytes(m.FileX) + VectorBytes(m.FileY) + VectorBytes(m.FileZ) +
                      VectorBytes(m.AtomCharge) + VectorBytes(m.DrawRadius) + VectorBytes(m.ViewX) +
                      VectorBytes(m.ViewY) + VectorBytes(m.ViewZ) + m.Bonds.MemoryBytes();
  for (const std::string& title : m.StepTitle) bytes += title.capacity();
  return bytes;
}

std::vector<BondPair> ListOf(const BondTables& bonds, std::int32_t step) {
  const std::span<const BondPair> list = bonds.List(step);
  return {list.begin(), list.end()};
}

}  // namespace

EditHistory::EditHistory(std::size_t byteLimit) : byteLimit_(byteLimit) {}

std::size_t EditHistory::DefaultByteLimit() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  // sysconf gives -1 for a value it cannot tell, and the limit is then 1 GiB. Otherwise dividing
  // first keeps the product small: 4194304 pages of 4096 bytes give 1048576 * 4096, or 4 GiB.
  if (pages <= 0 || pageSize <= 0) return std::size_t{1} << 30;
  return static_cast<std::size_t>(pages) / 4 * static_cast<std::size_t>(pageSize);
}

EditHistory::Before EditHistory::KeepSequence(const AppState& app) const {
  Before before;
  try {
    before.model_ = app.model;
  } catch (const std::bad_alloc&) {
    before.model_.reset();
  }
  return before;
}

// Copies the lists of all steps, since the edit has not yet chosen its steps; Record throws the
// unchanged ones away.
EditHistory::Before EditHistory::KeepBonds(const AppState& app) const {
  Before before;
  try {
    std::vector<std::vector<BondPair>> lists;
    const BondTables& bonds = app.model.Bonds;
    lists.reserve(static_cast<std::size_t>(bonds.Steps()));
    for (std::int32_t s = 0; s < bonds.Steps(); ++s) lists.push_back(ListOf(bonds, s));
    before.bonds_ = std::move(lists);
  } catch (const std::bad_alloc&) {
    before.bonds_.reset();
  }
  return before;
}

void EditHistory::Record(Before before, const AppState& after) {
  Step step;
  if (before.model_) {
    step.kind = Change::Sequence;
    step.model = std::move(*before.model_);
    // The old number goes with the old model. From a saved sequence 0, an edit stores 0 and makes
    // 1 current; undo swaps 0 back, so AtSaved() is true again. Bond edits leave the number alone.
    step.generation = generation_;
    generation_ = nextGeneration_++;
  } else if (before.bonds_) {
    const BondTables& bonds = after.model.Bonds;
    std::vector<std::vector<BondPair>>& lists = *before.bonds_;
    if (static_cast<std::size_t>(bonds.Steps()) != lists.size()) return;
    for (std::int32_t s = 0; s < bonds.Steps(); ++s) {
      std::vector<BondPair>& was = lists[static_cast<std::size_t>(s)];
      const std::span<const BondPair> now = bonds.List(s);
      if (!std::equal(was.begin(), was.end(), now.begin(), now.end()))
        step.bondSteps.emplace_back(s, std::move(was));
    }
    // Returning here, before the redo steps are dropped, lets a bond edit without effect leave
    // redo usable.
    if (step.bondSteps.empty()) return;
    step.kind = Change::Bonds;
  } else {
    // The state before could not be kept: what is kept no longer leads back from here.
    Clear();
    generation_ = nextGeneration_++;
    return;
  }
  for (const Step& r : redo_) bytes_ -= std::min(bytes_, r.bytes);
  redo_.clear();
  Push(undo_, std::move(step));
}

EditHistory::Change EditHistory::Undo(AppState& app) {
  if (undo_.empty()) return Change::None;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  bytes_ -= std::min(bytes_, step.bytes);
  const Change kind = step.kind;
  Exchange(step, app);
  if (step.kind == Change::None) return Change::None;
  Push(redo_, std::move(step));
  return kind;
}

EditHistory::Change EditHistory::Redo(AppState& app) {
  if (redo_.empty()) return Change::None;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  bytes_ -= std::min(bytes_, step.bytes);
  const Change kind = step.kind;
  Exchange(step, app);
  if (step.kind == Change::None) return Change::None;
  Push(undo_, std::move(step));
  return kind;
}

void EditHistory::Exchange(Step& step, AppState& app) {
  if (step.kind == Change::Sequence) {
    std::swap(app.model, step.model);
    std::swap(generation_, step.generation);
    return;
  }
  // Every kept step number is tested before the first list is changed, so a mismatch leaves the
  // bonds untouched.
  BondTables& bonds = app.model.Bonds;
  // The bonds belong to the sequence they were kept with; a sequence replaced since in some
  // other way (a new load) leaves nothing to undo.
  for (const auto& [s, list] : step.bondSteps)
    if (s >= bonds.Steps()) {
      // The callers have already moved `step` out of its stack, so emptying both stacks does not
      // destroy it.
      Clear();
      step.kind = Change::None;
      return;
    }
  for (auto& [s, list] : step.bondSteps) {
    // Copied before SetStep replaces the list, so that the same step can reverse the exchange.
    std::vector<BondPair> now = ListOf(bonds, s);
    bonds.SetStep(s, std::move(list));
    list = std::move(now);
  }
}

void EditHistory::Push(std::deque<Step>& to, Step step) {
  step.bytes = BytesOf(step);
  bytes_ += step.bytes;
  to.push_back(std::move(step));
  // Beyond the limit the oldest undo steps go first, then the redo steps farthest away; the
  // step just kept stays.
  while (bytes_ > byteLimit_) {
    // The stack just pushed to must keep one step, the other may run empty. With a limit of 100
    // and undo steps of 60 and 30, pushing 40 makes 130; the 60 goes and 70 remain. A single step
    // above the limit stays, with bytes_ over it.
    std::deque<Step>* from = nullptr;
    if (undo_.size() > (&to == &undo_ ? 1U : 0U))
      from = &undo_;
    else if (redo_.size() > (&to == &redo_ ? 1U : 0U))
      from = &redo_;
    if (from == nullptr) break;
    bytes_ -= std::min(bytes_, from->front().bytes);
    from->pop_front();
  }
}

std::size_t EditHistory::BytesOf(const Step& step) {
  std::size_t bytes = sizeof(step);
  if (step.kind == Change::Sequence) bytes += ModelBytes(step.model);
  for (const auto& [s, list] : step.bondSteps) bytes += VectorBytes(list) + sizeof(s);
  return bytes;
}

// The generation numbers are left as they are, so AtSaved() gives the same answer afterwards.
void EditHistory::Clear() {
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
}

}  // namespace quorvel
