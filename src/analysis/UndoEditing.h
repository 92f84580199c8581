#pragma once
// "&Undo" and "R&edo" of the viewer's Edit menu, the edits' part in keeping them, and the
// question before unsaved edits would be lost with the window.

#include <string>

#include "analysis/EditHistory.h"
#include "analysis/ViewerAccess.h"

namespace quorvel {

// "Save the changes to NAME before closing?"
std::string SaveChangesQuestion(const std::string& name);

// Before an edit changes the sequence or its bonds: what the undo will put back (nothing
// without a history).
EditHistory::Before KeepSequenceForUndo(EditContext& context);
EditHistory::Before KeepBondsForUndo(EditContext& context);
// Once the edit has changed them.
void RecordForUndo(EditContext& context, EditHistory::Before before);

// Puts back the sequence (or the bonds) before the newest edit, or the one after the newest
// undo. The monitor ends. A sequence that is not the one in its file is written to the work
// file again and shown as having unsaved edits; the file it is saved to stays the same.
void UndoEdit(EditContext& context);
void RedoEdit(EditContext& context);

// The sequence on screen was just saved or loaded (when it has no unsaved edits).
void NoteSaved(EditContext& context);

// Before the window closes or the program quits: with unsaved edits, asks whether to save
// them. True when the window may close: nothing unsaved, "Discard", or "Save" and the save
// was made; false for "Cancel" and for a save that was not made.
bool MayCloseWithEdits(EditContext& context);

}  // namespace quorvel
