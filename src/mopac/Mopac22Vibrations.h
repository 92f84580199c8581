#pragma once
// The vibrations of a MOPAC v22 FORCE job, read in one pass into the same VibrationData as
// a MOPAC 7 listing gives: the orientation (element symbols, 4 decimals), then the normal
// coordinates in blocks of up to 8 vibrations under "Root No.", only the real vibrations
// printed, with numbered ("  7  ...") or labelled ("  x Cl    2  ...") rows. The block of
// mass-weighted vectors that follows is not read. In a listing of two jobs (an
// optimisation, then FORCE OLDGEO) only the FORCE job prints these sections.

#include <optional>
#include <string>
#include <string_view>

#include "mopac/VibrationReader.h"
#include "platform/Dialogs.h"

namespace quorvel {

inline constexpr std::string_view kMopac22OrientationMarker =
    "          ORIENTATION OF MOLECULE IN FORCE CALCULATION";
inline constexpr std::string_view kMopac22NormalCoordinatesMarker =
    "           NORMAL COORDINATE ANALYSIS";
inline constexpr std::string_view kMopac22RootMarker = "   Root No.";
// The widest block MOPAC v22 prints.
inline constexpr std::int32_t kMopac22BlockWidth = 8;

// Reads the listing at `path`. The number of vibrations is the number of columns printed:
// 3N - 5 makes the molecule linear (with the linear-molecule message), 3N - 6 not; any
// other count, and any fault, is refused with a message and gives nothing.
std::optional<VibrationData> ReadMopac22Vibrations(const std::string& path, Dialogs& dialogs);

}  // namespace quorvel
