// The one table of quorvel-batch commands.
//
// To add a command: write `int RunYourCommand(CommandContext& context)` in a file of your
// own in this folder (it reads context.args, prints results on context.out and returns
// kExitOk, kExitRejected or kExitUsage), declare it in the list below, and add its line to
// the table. RunBatch checks the argument count against minArgs/maxArgs before the command
// runs, and the usage text is built from the table, so nothing else needs changing.
#include "batch/BatchCommands.h"

namespace quorvel {

int RunInfo(CommandContext& context);   // InfoCommand.cpp
int RunBonds(CommandContext& context);  // InfoCommand.cpp

namespace {

// name, arguments, min and max argument count, summary, function
constexpr BatchCommand kCommands[] = {
    {"info", "FILE", 1, 1, "load an XYZ file; print atoms, steps, bonds, range, centre", RunInfo},
    {"bonds", "FILE STEP", 2, 2, "print the bonds of step STEP (from 1) as atom pairs", RunBonds},
};

}  // namespace

std::span<const BatchCommand> BatchCommands() { return kCommands; }

}  // namespace quorvel
