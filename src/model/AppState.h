#pragma once
// The state the windows share: owned by main() and passed by reference.

#include <string>

#include "model/EditedSequence.h"
#include "model/PickState.h"
#include "model/StructureFormats.h"
#include "model/StructureModel.h"
#include "model/StructureText.h"
#include "model/VibrationTables.h"

namespace quorvel {

struct AppState {
  StructureModel model;  // the one structure; a load replaces it whole
  PickState picks;
  VibrationTables vib;
  std::string CurrentFile;
  bool ViewerLoaded = false;
  bool startedWithFile = false;
  EditedSequence edited;
  // A work file the program made from another file (a FORCE listing's vibration frames): the
  // viewer names that file, never the work file's path.
  struct MadeFrom {
    std::string workFile, source;
  } madeFrom;
  // Reads the files that are not XYZ text (MOPAC listings, ...); none: XYZ files only.
  StructureTextReader readOtherFormats = nullptr;
  // The readers of files that need more than XYZ text (MOPAC's .aux: the job asked for, bond
  // orders, the values of an IRC or DRC), and of what a file beside an XYZ file adds.
  StructureFormats* formats = nullptr;
};

// True while the sequence on screen is the edits' work file, not yet saved.
inline bool HasUnsavedEdits(const AppState& app) {
  return !app.edited.workFile.empty() && app.CurrentFile == app.edited.workFile;
}

// The file the viewer names: the user's file, marked while it has unsaved edits; for frames
// the program made from a listing, the listing.
inline std::string ShownFileName(const AppState& app) {
  const bool edited = HasUnsavedEdits(app);
  const std::string& file = edited ? app.edited.userFile : app.CurrentFile;
  const bool made = !app.madeFrom.source.empty() && file == app.madeFrom.workFile;
  return (made ? app.madeFrom.source : file) + (edited ? kUnsavedEditsMark : "");
}

// The file whose unread steps a save over it would drop; empty when the load read it all.
inline std::string FileReadInPart(const AppState& app) {
  if (HasUnsavedEdits(app)) return app.edited.userFileReadInPart ? app.edited.userFile : "";
  return app.model.ReadInPart ? app.CurrentFile : "";
}

}  // namespace quorvel
