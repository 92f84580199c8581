#pragma once
// After an insertion, removal or alignment the viewer shows a work file of the program's
// ("qvx_temp.xyz"); the user's own file it came from stays the target of a save, and the
// viewer names that file, marked as having unsaved edits.

#include <string>

namespace quorvel {

struct EditedSequence {
  std::string workFile;  // the work file on screen; empty when nothing was edited
  std::string userFile;  // the user's file the edits started from
  // The user's file was read only in part: saving over it drops the steps never read.
  bool userFileReadInPart = false;
  // The user's file was not XYZ text (a MOPAC listing, ...): a save never writes over it.
  bool userFileConverted = false;
};

// The mark after the file name while the edits are not saved.
inline constexpr const char* kUnsavedEditsMark = " (unsaved edits)";

}  // namespace quorvel
