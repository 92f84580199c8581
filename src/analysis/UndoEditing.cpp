#include "analysis/UndoEditing.h"

#include <new>

#include "analysis/SaveXyz.h"
#include "analysis/StepEditing.h"
#include "analysis/XyzOutput.h"
#include "platform/BusyPointer.h"

namespace quorvel {
namespace {

void PutBack(EditContext& context, bool undo) {
  EditHistory* history = context.history;
  if (history == nullptr || !(undo ? history->CanUndo() : history->CanRedo())) return;
  AppState& app = context.app;
  const BusyPointer busy(context.ui.busy);
  // The file the sequence is saved to is no part of the edits: it stays what it is now.
  const bool unsaved = HasUnsavedEdits(app);
  const std::string target = unsaved ? app.edited.userFile : app.CurrentFile;
  const bool targetReadInPart = unsaved ? app.edited.userFileReadInPart : app.model.ReadInPart;
  context.viewer.EndMonitoring();
  const EditHistory::Change change = undo ? history->Undo(app) : history->Redo(app);
  if (change == EditHistory::Change::None) return;
  if (change == EditHistory::Change::Bonds) {
    app.picks.PickCount = 0;
    context.viewer.Redraw();
    return;
  }
  if (history->AtSaved()) {
    app.CurrentFile = target;
    app.edited = {};
  } else {
    // The work file holds the sequence on screen, so a reset or a look at the file shows it.
    std::string path;
    try {
      path = WriteTemporarySequence(context, SequenceText(app.model));
    } catch (const std::bad_alloc&) {
      context.ui.dialogs.Inform(kEditOutOfMemoryMessage);
    }
    app.edited = {path.empty() ? app.edited.workFile : path, target, targetReadInPart};
    app.CurrentFile = app.edited.workFile;
  }
  context.viewer.ShowRestoredSequence();
}

}  // namespace

std::string SaveChangesQuestion(const std::string& name) {
  return "Save the changes to " + name + " before closing?";
}

EditHistory::Before KeepSequenceForUndo(EditContext& context) {
  return context.history ? context.history->KeepSequence(context.app) : EditHistory::Before{};
}

EditHistory::Before KeepBondsForUndo(EditContext& context) {
  return context.history ? context.history->KeepBonds(context.app) : EditHistory::Before{};
}

void RecordForUndo(EditContext& context, EditHistory::Before before) {
  if (context.history) context.history->Record(std::move(before), context.app);
}

void UndoEdit(EditContext& context) { PutBack(context, true); }

void RedoEdit(EditContext& context) { PutBack(context, false); }

void NoteSaved(EditContext& context) {
  if (context.history && !HasUnsavedEdits(context.app)) context.history->MarkSaved();
}

bool MayCloseWithEdits(EditContext& context) {
  AppState& app = context.app;
  if (!HasUnsavedEdits(app)) return true;
  switch (context.ui.dialogs.AskSaveDiscardCancel(SaveChangesQuestion(app.edited.userFile))) {
    case Answer::Discard:
      return true;
    case Answer::Save:
      SaveXyzFile(context);
      NoteSaved(context);
      return !HasUnsavedEdits(app);
    default:
      return false;
  }
}

}  // namespace quorvel
