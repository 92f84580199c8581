#pragma once
// The reaction path of a MOPAC v22 listing, read into the same points as a MOPAC 7 path
// (MopacScan.h): the input geometry under "  ATOM    CHEMICAL", then for each point its heat
// line, its coordinates (the heading indented 29 blanks; symbol and x, y, z with 9
// decimals, real atoms only) and its charges (the third field of each row). The block of
// start coordinates printed before the first result belongs to no point and is passed over.

#include <cstdint>
#include <functional>
#include <string_view>

#include "mopac/MopacScan.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"

namespace quorvel {

inline constexpr std::string_view kMopac22AtomHeadingMarker = "  ATOM    CHEMICAL";
inline constexpr std::string_view kMopac22CoordinatesMarker =
    "                             CARTESIAN COORDINATES";

// Reads the input geometry after the table of points and counts its real atoms (rows whose
// symbol is XX are dummies). Returns ZAtomCount, or 0 after a message.
std::int32_t ReadMopac22GeometryAtomCount(LineReader& reader, Dialogs& dialogs);

// Reads `pointCount` points of `atomCount` atoms each and hands every complete point to
// `onPoint` with its 0-based number, in file order. A point whose coordinates or charges
// are missing (the next point's heat line comes first) stops the reading there.
PointScan ReadMopac22ReactionPoints(
    LineReader& reader, std::int32_t pointCount, std::int32_t atomCount,
    const std::function<void(std::int32_t, const ReactionPoint&)>& onPoint);

// One coordinate row, "   3   Cl       -0.567188733     1.2 ...": the text from the symbol to
// the end of the row. Empty when the row is not the atom number, a symbol and three finite
// numbers.
std::string Mopac22CoordinateText(std::string_view row);

// One charge row, "    1          C          -0.192528        4.1925 ...": the charge, the
// third field. False when the row has no finite number there.
bool Mopac22Charge(std::string_view row, float& charge);

}  // namespace quorvel
