#pragma once
// Edits nobody saved survive the program's end by a signal and the death of a copy: the
// edited sequence (the work file "qvx_temp.xyz") is kept in a folder of the user's own,
// "quorvel/kept-edits" in $XDG_STATE_HOME (~/.local/state), and the next start offers to
// open it again.

#include <string>
#include <vector>

#include "model/AppState.h"
#include "platform/Dialogs.h"

namespace quorvel {

// The folder of kept edits, made when needed; empty when there is no folder of the user's
// own for them.
std::string KeptEditsFolder();

// Keeps the edited sequence at `workFile` as "edited-PID.xyz" in the kept folder (PID the
// copy that edited it); the path it is kept at, or empty when it could not be kept.
std::string KeepEditedSequence(const std::string& workFile, long pid);

// The program ends by a signal: its unsaved edits are kept.
void KeepUnsavedEdits(const AppState& app);

// Removes the work folders of copies that no longer run, keeping their edited sequences.
void SweepEndedCopies();

// The kept sequences, sorted by name.
std::vector<std::string> KeptEditedSequences();

// A kept sequence taken back: the work file it now is, and its kept name ("edited-PID.xyz"),
// which a save proposes.
struct TakenBackEdits {
  std::string workFile, name;
};

// Offers each kept sequence in turn: Yes moves it into this run's work folder as its edited
// sequence (the viewer opens it as unsaved edits); No keeps it for another time. Empty when
// none was taken back.
TakenBackEdits OfferKeptEdits(Dialogs& dialogs);

}  // namespace quorvel
