#pragma once
// "&Open" of the file reader, without its window: checks the typed name, makes CurrentFile,
// proves the file exists and runs the line-ending check on it.

#include <string>

#include "model/AppState.h"
#include "platform/Ui.h"

namespace quorvel {

inline constexpr const char* kEnterFileNameMessage = "Please enter file name";
inline constexpr const char* kFileDoesNotExistMessage = "File does not exist";
// The other programs' files the viewer reads, by the file reader's patterns: extended XYZ,
// xtb's optimisation log and trajectory, and MOPAC's listing under its old name.
inline constexpr const char* kOtherViewerFilePatterns = "*.extxyz; xtbopt.log; xtb.trj; FOR006.";

enum class OpenOutcome {
  StayOpen,    // no name was typed; the reader stays open
  Chosen,      // CurrentFile names the file, ViewerLoaded is false; the reader hides itself
  NoFile,      // the file does not exist; CurrentFile is empty and the reader hides itself
  EndProgram,  // an unexpected error was reported; the program ends
};

// `directory` is the file list's directory, `name` the text of the name box. The name is
// always put after the directory, even when it holds a directory of its own. A name the
// system refuses (too long, say) is treated as a file that does not exist, so a typing slip
// never ends the program; any other failure to open shows "Error number N has occurred".
OpenOutcome OpenChosenFile(const std::string& directory, const std::string& name, AppState& app,
                           Ui& ui);

}  // namespace quorvel
