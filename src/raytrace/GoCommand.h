#pragma once
// The run behind the POV window's "&Go": checks the outside programs the chosen mode needs,
// writes the scene files, the frame list and the batch script, and in the process modes
// starts the script and, when asked, a viewer for the result. Every outcome is reported
// through the dialogs.

#include <string>

#include "model/StructureModel.h"
#include "platform/Dialogs.h"
#include "platform/Launcher.h"
#include "platform/Ui.h"
#include "raytrace/PovJob.h"
#include "raytrace/PovOptions.h"

namespace quorvel {

inline constexpr const char* kPovWindowTitle = "POV Interface - ZudaVidudave";

enum class GoOutcome {
  Done,            // ran to its end (also when the user chose not to view the result)
  Stopped,         // a check, a question or a file that could not be written ended it
  EndApplication,  // an unexpected file error was reported; the program must end now
};

struct GoContext {
  const StructureModel& model;
  double leftEdge;  // the x coordinate of the viewer's drawing area's left edge
  Ui& ui;
  Launcher& launcher;
};

GoOutcome GoCommand(const PovOptions& options, const PovJob& job, const GoContext& context);

// What the user is told when a viewer started for `file` failed: not found (status 127), or
// ended with another status than 0 (xdg-open with no program for the file, say).
std::string ViewerFailedMessage(const std::string& program, const std::string& file, int status);

// What the user is told when the script of a process mode ended without making `output`
// (or left it empty); `status` is the script's, -1 when unknown.
std::string NotCreatedMessage(const std::string& output, const std::string& script, int status);

// Whether a needed file is there, by opening it for reading. A file or directory that does
// not exist or cannot be accessed gets the "could not be found" message; any other failure
// is "Error N has occurred", after which the program ends.
enum class FileCheck { Exists, Missing, Fatal };
FileCheck CheckFileExists(const std::string& path, Dialogs& dialogs);

}  // namespace quorvel
