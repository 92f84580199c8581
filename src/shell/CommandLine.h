#pragma once
// The program's command line: one optional multi-step XYZ file, MOPAC listing, archive,
// deck or .aux file to open in the viewer at once. The whole line is one file name, judged by
// its last four characters exactly as they are (".xyz", ".out", ".arc", ".mop" or ".aux", all
// in lower or all in upper case, open it; ".qlp" or ".QLP" and anything else are refused), or
// by the file reader's patterns of the other programs' files (kOtherViewerFilePatterns).

#include <string>

#include "model/AppState.h"
#include "platform/Dialogs.h"

namespace quorvel {

inline constexpr const char* kQlpNotImplementedMessage =
    "The ability to directly read in .qlp files is not implemented yet";
inline constexpr const char* kUnrecognisedExtensionMessage =
    "The file you are attempting to read does not have a recognizable extension (.xyz, .out, "
    ".arc, .mop or .qlp)";

enum class StartMode {
  Viewer,   // CurrentFile names the file; the viewer opens on it and closing it ends the program
  Startup,  // no file, or the named .xyz file does not exist: the startup window is shown
  End,      // refused after a message: the program ends with `exitCode`
};

struct CommandLineStart {
  StartMode mode = StartMode::Startup;
  int exitCode = 0;
};

// Judges `commandLine` (the arguments joined by single blanks) and sets app.CurrentFile,
// ViewerLoaded and startedWithFile for a file to open. Every refusal is told through
// `dialogs`.
CommandLineStart ReadCommandLine(const std::string& commandLine, AppState& app, Dialogs& dialogs);

}  // namespace quorvel
