#pragma once
// The monitor file: a fixed-column text table of the monitored geometry of every step (the
// distances, angles and dihedral between the picked atoms, the energy from the step's title
// line and the charges of the picked atoms), for a spreadsheet or graphing program. The
// four-atom form is written when MonitorLevel is 4, the two-atom form (the distance alone)
// when it is 2, the three-atom form otherwise.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/AppState.h"
#include "platform/Ui.h"

namespace quorvel {

inline constexpr const char* kMonitorFileHeading4 =
    "Step No. At1-At2 At2-At3 At3-At4 At1-At2-At3 At2-At3-At4 At1-At2-At3-At4 Energy Ch.(At1) "
    "Ch.(At2) Ch.(At3) Ch.(At4)";
inline constexpr const char* kMonitorFileHeading3 =
    "Step No. At1-At2 At2-At3 At1-At2-At3 Energy Ch.(At1) Ch.(At2) Ch.(At3)";
inline constexpr const char* kMonitorFileHeading2 = "Step No. At1-At2 Energy Ch.(At1) Ch.(At2)";
inline constexpr const char* kEnergyNotAvailable = "Not available";
inline constexpr const char* kMonitorFileTooFewAtoms =
    "A monitor file needs two, three or four picked atoms. Pick them on the structure and switch "
    "the monitor on, then create the file.";

// The form of the file: 4 for MonitorLevel 4 with slot 4 holding an atom, 2 for
// MonitorLevel 2, otherwise 3; 0 when a slot of that form holds no atom of the model, so no
// file can be written.
int MonitorFileAtoms(const StructureModel& model, const PickState& picks);
// True when a file can be written (MonitorFileAtoms is not 0).
bool MonitorFileHasAtoms(const StructureModel& model, const PickState& picks);

// The energy field of a title line: its energy (ReadStepEnergy) in kcal/mol; "Not available"
// (unpadded) when it carries none or only an inserted step's interpolated one.
std::string MonitorEnergyField(std::string_view title);

// Line 1 (the picked atoms) and line 2 (the column headings), without line ends.
std::string MonitorFileAtomLine(const StructureModel& model, const PickState& picks);
std::string MonitorFileHeadingLine(const StructureModel& model, const PickState& picks);
// The row of one step (0-based), without its line end.
std::string MonitorFileRow(const StructureModel& model, const PickState& picks, std::int32_t step);
// The whole file, every line ending in CR LF. The slots must hold atoms (MonitorFileHasAtoms).
std::string MonitorFileText(const StructureModel& model, const PickState& picks);

// Where "&Create Monitor File" writes: the name joined to the directory of the file list, or
// the name alone when it is already an absolute path.
std::string MonitorFilePath(std::string_view directory, std::string_view name);

enum class MonitorFileOutcome { NoName, TooFewAtoms, Failed, Written };

// Writes the monitor file for the picks of `app` to MonitorFilePath(directory, name),
// replacing a file of that name only once the new one is complete. Reports to the user
// itself: nothing for an empty name, a warning for too few picked atoms or a file that cannot
// be created, and "All finished. " + path + " created." on success.
MonitorFileOutcome CreateMonitorFile(const AppState& app, std::string_view directory,
                                     std::string_view name, Ui ui);

}  // namespace quorvel
