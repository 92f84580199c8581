#pragma once
// The commands of quorvel-batch. main() hands the arguments to RunBatch, which looks the
// first one up in the command table (CommandTable.cpp) and runs that command with the rest.
// A command reports results on `out`; messages the program would show in a message box go
// through `ui.dialogs` to standard error; its own usage and range complaints go to `err`.

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "batch/QuietProgress.h"
#include "batch/StderrDialogs.h"
#include "model/AppState.h"
#include "mopac/AuxStructures.h"
#include "platform/Ui.h"

namespace quorvel {

// Exit status of every command.
constexpr int kExitOk = 0;  // the operation succeeded
constexpr int kExitRejected =
    1;                         // the input was refused or read only in part (the message says why)
constexpr int kExitUsage = 2;  // bad command line; the usage text is on standard error

class PlotPictures;

struct CommandContext {
  CommandContext(std::span<const std::string> arguments, std::ostream& output, std::ostream& errors)
      : args(arguments), out(output), err(errors), dialogs(errors) {}

  std::span<const std::string> args;  // the arguments after the command name
  std::ostream& out;
  std::ostream& err;
  StderrDialogs dialogs;
  QuietProgress progress;
  QuietBusy busy;
  Ui ui{dialogs, progress, busy};
  // A load kept only part of its file: the command still runs, and exits with kExitRejected.
  bool readInPart = false;
  // What draws plots as pictures; nullptr: the drawing program beside this one does.
  PlotPictures* pictures = nullptr;
  // The MOPAC files a load reads besides XYZ; `--job N` picks the job of an .aux file.
  MopacStructureFormats formats;
};

struct BatchCommand {
  std::string_view name;       // the first argument that selects the command
  std::string_view arguments;  // argument names for the usage text, e.g. "FILE STEP"
  int minArgs = 0;             // RunBatch checks the count before the command runs
  int maxArgs = 0;
  std::string_view summary;  // one line for the usage text
  int (*run)(CommandContext& context) = nullptr;
};

// The command table, in the order the usage text lists the commands.
std::span<const BatchCommand> BatchCommands();

// Runs the command named by args[0] (args excludes the program name) and returns the exit
// status. No arguments, "--help", "-h", an unknown command or a wrong argument count print
// the usage text on `err` and give kExitUsage. "--job N" anywhere after the command name
// chooses the job of a MOPAC .aux file of several (default: the last with steps).
int RunBatch(std::span<const std::string> args, std::ostream& out, std::ostream& err,
             PlotPictures* pictures = nullptr);

// Writes the usage text of every command.
void WriteUsage(std::ostream& err);

// --- Helpers shared by the commands ---

// A number as the program writes it (GeneralNumber) without the blank kept for the sign;
// whole numbers as IntegerText.
std::string BatchNumber(float value);
std::string BatchNumber(double value);
std::string BatchNumber(std::int64_t value);

// Reads a whole number (sign allowed) from a command-line argument with the program's
// number reader; false unless the whole text is one number without a fraction.
bool ReadWholeNumberArgument(std::string_view text, std::int64_t& value);

// Loads `path` exactly as the viewer does (LoadStructureFile with no viewer hooks), after
// the check that the file can be opened which the program makes before it opens the
// viewer ("File does not exist"). True when a model was loaded into app; a model of only
// the steps before one that could not be read sets context.readInPart.
bool LoadForCommand(CommandContext& context, AppState& app, const std::string& path);

}  // namespace quorvel
