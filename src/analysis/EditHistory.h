#pragma once
// Undo and redo of the edits of one sequence. An edit that replaces the sequence (inserting,
// removing, aligning or reversing steps) keeps the whole model as it was, so an undo gives
// back the exact coordinates, titles, charges, bonds and view; a bond edit keeps only the
// bond lists of the steps it changed. The kept states may hold together at most a byte
// limit (a quarter of the machine's memory unless told); beyond it the oldest are dropped.
//
// The history also knows whether the sequence on screen is the one in its file: loading or
// saving makes the current sequence the saved one, and undoing back to it (or redoing to it)
// means there is nothing to save again.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "model/AppState.h"

namespace quorvel {

class EditHistory {
 public:
  // What an undo or redo changed.
  enum class Change { None, Sequence, Bonds };

  // The sequence (or only its bonds) before an edit, taken before the edit changes anything
  // and recorded once it has; an edit that fails or is cancelled drops it.
  class Before {
   public:
    bool Kept() const { return model_.has_value() || bonds_.has_value(); }

   private:
    friend class EditHistory;
    std::optional<StructureModel> model_;
    std::optional<std::vector<std::vector<BondPair>>> bonds_;
  };

  explicit EditHistory(std::size_t byteLimit = DefaultByteLimit());

  // A quarter of the machine's memory.
  static std::size_t DefaultByteLimit();

  // Keeps the whole sequence of `app`, or only its bonds. Nothing is kept when the memory
  // for it cannot be had; the edit then goes on without an undo.
  Before KeepSequence(const AppState& app) const;
  Before KeepBonds(const AppState& app) const;
  // After the edit: `before` becomes the newest undo step and the redo steps are dropped. A
  // bond edit that changed no step records nothing.
  void Record(Before before, const AppState& after);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // Puts the newest undo step into `app` and keeps what it replaced for a redo.
  Change Undo(AppState& app);
  Change Redo(AppState& app);

  // The sequence on screen is now the one in its file (a load or a save).
  void MarkSaved() { savedGeneration_ = generation_; }
  // True while the sequence on screen is the one last loaded or saved.
  bool AtSaved() const { return generation_ == savedGeneration_; }

  void Clear();
  // What the kept states hold, in bytes.
  std::size_t Bytes() const { return bytes_; }
  std::size_t UndoSteps() const { return undo_.size(); }

 private:
  struct Step {
    Change kind = Change::None;
    StructureModel model;  // Sequence: the whole model
    std::uint64_t generation = 0;
    // Bonds: the bond list of each changed step as it was.
    std::vector<std::pair<std::int32_t, std::vector<BondPair>>> bondSteps;
    std::size_t bytes = 0;
  };

  // Swaps `step` with the state of `app`; it then holds what `app` held.
  void Exchange(Step& step, AppState& app);
  void Push(std::deque<Step>& to, Step step);
  static std::size_t BytesOf(const Step& step);

  std::deque<Step> undo_, redo_;
  std::size_t byteLimit_;
  std::size_t bytes_ = 0;
  // Each sequence gets a number of its own, so undoing back to the saved one is known.
  std::uint64_t generation_ = 0, savedGeneration_ = 0, nextGeneration_ = 1;
};

}  // namespace quorvel
