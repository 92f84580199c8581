// The one table of quorvel-batch commands.
//
// To add a command: write `int RunYourCommand(CommandContext& context)` in a file of your
// own in this folder (it reads context.args, prints results on context.out and returns
// kExitOk, kExitRejected or kExitUsage), declare it in the list below, and add its line to
// the table. RunBatch checks the argument count against minArgs/maxArgs before the command
// runs, and the usage text is built from the table, so nothing else needs changing.
#include "batch/BatchCommands.h"

namespace quorvel {

int RunInfo(CommandContext& context);      // InfoCommand.cpp
int RunBonds(CommandContext& context);     // InfoCommand.cpp
int RunPath(CommandContext& context);      // MopacCommands.cpp
int RunVib(CommandContext& context);       // MopacCommands.cpp
int RunPov(CommandContext& context);       // PovCommand.cpp
int RunMonitor(CommandContext& context);   // AnalysisCommands.cpp
int RunAlign(CommandContext& context);     // EditCommands.cpp
int RunInsert(CommandContext& context);    // EditCommands.cpp
int RunRemove(CommandContext& context);    // EditCommands.cpp
int RunReverse(CommandContext& context);   // EditCommands.cpp
int RunPlot(CommandContext& context);      // PlotCommands.cpp
int RunSpectrum(CommandContext& context);  // PlotCommands.cpp
int RunGrid(CommandContext& context);      // PlotCommands.cpp
int RunPicture(CommandContext& context);   // PictureCommands.cpp
int RunMovie(CommandContext& context);     // PictureCommands.cpp

namespace {

// name, arguments, min and max argument count, summary, function
constexpr BatchCommand kCommands[] = {
    {"info", "FILE", 1, 1, "load an XYZ file; print atoms, steps, bonds, range, centre", RunInfo},
    {"bonds", "FILE STEP", 2, 2,
     "print the bonds of step STEP (from 1) as atom pairs, with their orders when the file gives "
     "them",
     RunBonds},
    // The MOPAC commands answer the program's questions No, or Yes with --yes; the two
    // offers to show the output at the end are always declined.
    {"path", "IN OUT [--highest | --lowest | --point N] [--yes]", 2, 5,
     "a MOPAC reaction path as a multi-step XYZ file: every point, or the highest, the lowest "
     "or point N",
     RunPath},
    {"vib", "IN OUT [--mode K]", 2, 4,
     "vibration K (default 1) of a MOPAC FORCE run as a 20-frame animation; prints the list",
     RunVib},
    {"pov",
     "FILE STEP OUT.pov [--surface N] [--atoms N] [--bonds N] [--perspective N] [--floor] "
     "[--sky]",
     3, 13, "the POV-Ray scene of step STEP as loaded (options take menu item numbers)", RunPov},
    {"monitor", "FILE A1 A2 [A3 [A4]] OUT", 4, 6,
     "the monitor file of atoms A1..A4 (from 1) over all steps as loaded", RunMonitor},
    {"align", "FILE A B [C] OUT.xyz", 4, 5, "every step aligned on atoms A, B (and C), as loaded",
     RunAlign},
    {"insert", "FILE STEP N OUT.xyz", 4, 4, "N interpolated steps after step STEP", RunInsert},
    {"remove", "FILE STEP N OUT.xyz", 4, 4, "N steps removed from step STEP on", RunRemove},
    {"reverse", "FILE OUT.xyz", 2, 2, "the steps in reverse order, the last first", RunReverse},
    {"plot",
     "FILE OUT.(png|svg|pdf|csv) [--monitor A B [C [D]]] [--x step|monitor] [--unit kcal|kj|ev] "
     "[--size WxH]",
     2, 13,
     "the energy profile of FILE (relative to step 1), against the step or the last monitored "
     "value, as a picture or a table",
     RunPlot},
    {"spectrum", "LISTING OUT.(png|svg|pdf|csv) [--width HW] [--size WxH]", 2, 6,
     "the IR spectrum of a MOPAC FORCE run (half-width HW, default 10 1/cm)", RunSpectrum},
    {"grid", "LISTING OUT.(csv|png|svg|pdf) [--size WxH]", 2, 4,
     "the heat of a MOPAC 2-D grid (STEP1 STEP2 POINT1 POINT2): a table of first and second "
     "value and heat (kcal/mol) in row-major order, or its colour map with contours",
     RunGrid},
    // Both draw as the viewer first shows FILE; the options change its display settings.
    {"picture",
     "FILE STEP OUT.(png|svg) [--size WxH] [--mode none|quick|slow|shaded] [--labels] [--split] "
     "[--bond-width N] [--background black|white]",
     3, 14, "step STEP drawn by the viewer at any size (default 393x353, the drawing area's)",
     RunPicture},
    {"movie",
     "FILE OUT.(mp4|gif) [--size WxH] [--fps N] [--order once|loop|pong] [--from S --to E "
     "--skip K] [--cycles N] [picture options]",
     2, 30,
     "the steps drawn by the viewer and encoded by ffmpeg (H.264 MP4 or looping GIF); every "
     "step once at 25 frames a second unless told",
     RunMovie},
};

}  // namespace

std::span<const BatchCommand> BatchCommands() { return kCommands; }

}  // namespace quorvel
