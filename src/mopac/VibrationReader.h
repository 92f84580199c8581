#pragma once
// The vibration reader: reads the normal modes of a MOPAC FORCE calculation in four passes
// over the listing (atom count, number of vibrations, equilibrium geometry, normal
// coordinates), fills the vibration tables, writes one vibration as a 20-frame multi-step
// XYZ file and gives the texts of the viewer's vibration list.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/WorkFolder.h"

#include "model/AppState.h"
#include "model/VibrationTables.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Ui.h"

namespace quorvel {

// The work file the animation is written to, in the current directory.
inline constexpr std::string_view kVibrationFile = "viewvib.xyz";
// What the tables hold at most; a larger molecule is refused with a message.
inline constexpr std::int32_t kMaxVibrationAtoms = 100;

// What a FORCE listing gives.
struct VibrationData {
  std::int32_t VibAtomCount = 0;
  std::int32_t ModeCount = 0;  // 3N - 5 for a linear molecule, 3N - 6 otherwise
  bool linear = false;
  std::vector<std::int32_t> EqAtomicNumber;  // per atom
  // The element symbols as the listing prints them, per atom; empty when the listing gives
  // atomic numbers (MOPAC 6 and 7), whose symbols AtomicSymbol gives.
  std::vector<std::string> symbols;
  VibrationTables tables;  // EqX/EqY/EqZ, ModeFrequency and ModeVector, 0-based
  // The net atomic charges of the listing's last complete charge table, per atom; empty when
  // it prints none. The frames carry them, as the viewer shows them.
  std::vector<float> charges;
};

// The charges of the last complete "NET ATOMIC CHARGES" table of `atoms` rows in the listing
// (the charge is the third field of a row, in either dialect); empty when there is none.
std::vector<float> ListingCharges(const std::string& path, std::int32_t atoms);

// Reads the FORCE listing `path` by the rules of the MOPAC that wrote it (MopacDialect.h):
// for MOPAC 6 and 7 four passes, for MOPAC v22 its own reader (Mopac22Vibrations.h). The
// linear-molecule message is shown as the listing says so; on any fault, and for a listing
// whose numbers would make the animation infinite, a message is shown and nothing is
// returned.
std::optional<VibrationData> ReadVibrationFile(const std::string& path, Dialogs& dialogs);

// The symbol written for an atomic number ("LI" and "BE" in capitals, as the program has
// always written them); "X" for a number that names no element.
std::string AtomicSymbol(std::int32_t atomicNumber);
// The atomic number of an element symbol in any case ("Cl", "CL", "li"), up to element 118;
// 0 for a symbol that names no element.
std::int32_t AtomicNumberOf(std::string_view symbol);

// Opens a FORCE listing, with the message for one that cannot be opened.
bool OpenVibrationListing(LineReader& reader, const std::string& path, Dialogs& dialogs);

// The messages both dialects' readers give.
inline constexpr const char* kNoVibrationText =
    "This file does not contain vibrational information";
std::string TooManyVibrationAtomsText(std::int64_t atoms);
// The parts of a FORCE listing the messages name.
inline constexpr std::string_view kOrientationWhere = "the orientation of the molecule";
inline constexpr std::string_view kNormalCoordinatesWhere = "the normal coordinates";
// "This file ends inside the normal coordinates."
std::string EndsInsideText(std::string_view where);
// A line that does not read as the part of the listing it sits in, shown as it is:
// "This file has a line QUORVEL cannot read in the normal coordinates (line 290):\n..."
std::string UnreadableLineText(std::string_view where, std::int64_t lineNumber,
                               std::string_view line);
// The message for a linear molecule of `atoms` atoms and `modes` = 3N - 5 vibrations.
std::string LinearMoleculeText(std::int32_t atoms, std::int32_t modes);
// True when every frame of every vibration stays finite in single precision; otherwise
// false after a message naming the first vibration and atom that would not.
bool AnimationStaysFinite(const VibrationData& data, Dialogs& dialogs);

// The list item of vibration `mode` (0-based): «3 : Freq.= 523.4 (1/cm)».
std::string VibrationListItem(std::int32_t mode, float frequency);
std::vector<std::string> VibrationListItems(const VibrationTables& tables);

// The multi-step XYZ text of the animation of vibration `mode` (0-based), one step per
// phase: the atom count and the numbers in the print form, in print zones, CR LF ends.
std::string VibrationAnimationText(const VibrationData& data, std::int32_t mode);

// Writes the animation of `mode` to `path`, replacing it only once the whole text is
// written; false after a message when it cannot be written.
bool WriteVibrationAnimation(const VibrationData& data, std::int32_t mode, const std::string& path,
                             Dialogs& dialogs);

// What the viewer needs to show the vibration list.
struct VibrationListing {
  std::vector<std::string> items;  // Combo1, vibration 1 first
  std::string shownItem;           // the text Combo1 shows: the item of vibration 1
};

// The reader's action for a file the user chose (an empty name does nothing): reads the
// file, writes the animation of vibration 1 to `outputPath`, and on success replaces
// app.vib with the new tables, sets FirstStepBondsOnly and sets CurrentFile to
// `outputPath`, which the viewer then names by the listing it was made from. Returns the list to
// show, or nothing when the viewer is not to be opened.
std::optional<VibrationListing> RunVibrationReader(
    const std::string& chosenFile, AppState& app, Ui& ui,
    const std::string& outputPath = WorkFilePath(kVibrationFile));

}  // namespace quorvel
