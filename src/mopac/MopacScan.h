#pragma once
// Scanning a MOPAC reaction-path output: the checks made before a conversion, the table of
// points, the input geometry and, for every point, its heat line, net atomic charges and
// Cartesian coordinates. The conversions (ReactionPath.h) build on these pieces.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "mopac/MopacDialect.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"

namespace quorvel {

// The markers, compared with the start of a line over exactly their length.
inline constexpr std::string_view kBannerMarker = " **";
inline constexpr std::string_view kBannerMarkerLine2 = " ** ";
inline constexpr std::string_view kDevelopmentMarker =
    " ** MOPAC (PUBLIC DOMAIN) FOR DEVELOPMENT USE ONLY";
inline constexpr std::string_view kDoneMarker = " == MOPAC DONE ==";
inline constexpr std::string_view kPointsMarker = "           POINTS ON REACTION";
inline constexpr std::string_view kAtomHeadingMarker = "    ATOM";
inline constexpr std::string_view kHeatMarker = "          FINAL HEAT OF FORMATION";
inline constexpr std::string_view kChargesMarker = "              NET ATOMIC CHARGES";
inline constexpr std::string_view kCoordinatesMarker = "          CARTESIAN COORDINATES";

// What the tables hold at most; a larger file is refused with a message.
inline constexpr std::int32_t kMaxPathAtoms = 100;
inline constexpr std::int32_t kMaxPathPoints = 250;
inline constexpr std::int32_t kMaxTableLines = 20;

// The answer of a check: go on, stop (the user was told or declined), or end the program
// (an unexpected file error, after its "Error N has occurred" message).
enum class CheckResult { Go, Stop, EndProgram };

// The output check: an existing file needs the user's consent to be overwritten
// ("Overwrite File"); a missing one is new.
CheckResult CheckOutputFile(const std::string& outputPath, Dialogs& dialogs);
// The messages of an input file that cannot be opened: a bad name and a missing file stop,
// any other error ends the program. Go for no error.
CheckResult ReportInputFileError(const std::string& inputPath, const FileError& error,
                                 Dialogs& dialogs);
// The input check: the file must exist and open.
CheckResult CheckInputFile(const std::string& inputPath, Dialogs& dialogs);
// The banner of the first three lines, the development-version line and the end marker
// " == MOPAC DONE ==", each with its question. The banner also names the dialect, given to
// `dialect` when asked for; a listing of a dialect the program cannot read is refused.
CheckResult CheckMopacListing(const std::string& inputPath, Dialogs& dialogs,
                              ListingDialect* dialect = nullptr);

// Finds the table of points on the reaction path and counts its points; `reader` is left
// on the line after the table. Returns PointCount, or 0 after a message when the file has
// no usable table or one larger than the tables hold.
std::int32_t CountReactionPoints(LineReader& reader, Dialogs& dialogs);

// The points one table line adds: its fields of 8 characters after a 10-character lead-in.
// True when `line` still belongs to the table: it begins with two blanks and holds at least
// one field after its lead-in, every one of them a number. (MOPAC echoes the deck's keyword
// and title lines right after the table; indented ones begin with blanks too.)
bool IsPointsTableLine(std::string_view line);

// Reads the input geometry after the table: the heading "    ATOM", three lines after it,
// then the lines up to an empty one. Lines naming a dummy atom XX in their first 18
// characters are not counted. Returns ZAtomCount, or 0 after a message.
std::int32_t ReadGeometryAtomCount(LineReader& reader, Dialogs& dialogs);

// How a dialect prints its input geometry: the heading, the lines between it and the atom
// rows, the heading's name for the message when it is missing, and which rows are dummies.
struct GeometryLayout {
  std::string_view heading;
  int linesAfterHeading;
  const char* headingName;
  bool (*isDummy)(std::string_view row);
};
// Finds the geometry and counts its real atoms, the rows up to an empty line. Returns
// ZAtomCount, or 0 after a message (no geometry, no atoms, more than the tables hold).
std::int32_t CountGeometryAtoms(LineReader& reader, Dialogs& dialogs, const GeometryLayout& layout);

// One reaction point as the listing gives it.
struct ReactionPoint {
  std::string HeatLine;                // the whole "FINAL HEAT OF FORMATION" line
  std::vector<float> Charges;          // ChargeTable column of the point, per atom
  std::vector<std::string> CoordText;  // symbol and x, y, z as MOPAC printed them
};

// Why reading the points stopped early.
enum class PointFault {
  None,
  NoHeatLine,       // the file ends before the heat line of `point`
  NoCharges,        // ... before the charges heading of `point`
  ChargesCut,       // ... inside the charge lines of `point`
  ShortChargeLine,  // the charge line of `atom` is too short to hold a charge
  NoCoordinates,    // the file ends before the coordinates heading of `point`
  CoordinatesCut,   // ... inside the coordinate lines of `point`
  BadCharge,        // the charge row of `atom` holds no number where the charge is
  ExtraAtoms,       // `point` lists more atoms than the input geometry holds
};
struct PointScan {
  PointFault fault = PointFault::None;
  std::int32_t point = 0;  // 0-based point where it stopped; the points before are complete
  std::int32_t atom = 0;   // 0-based atom, for ShortChargeLine and BadCharge
};

// Reads `pointCount` points of `atomCount` atoms each and hands every complete point to
// `onPoint` with its 0-based number, in file order.
PointScan ReadReactionPoints(
    LineReader& reader, std::int32_t pointCount, std::int32_t atomCount,
    const std::function<void(std::int32_t, const ReactionPoint&)>& onPoint);

// The title of a step written by the all-points conversion: the last 47 of the first 57
// characters of the heat line, blanks at both ends removed.
std::string AllPointsTitle(std::string_view heatLine);
// The title of the single step of an extraction: the heat line without its first 10
// characters, blanks at both ends removed.
std::string ExtractedTitle(std::string_view heatLine);
// The energy of a point: the number in characters 36 to 53 of its heat line.
float HeatOfFormation(std::string_view heatLine);

// The text of one step of the output: the count line, the title line and one atom line per
// atom (coordinate text, the next print column, the charge in the print form), CR LF ends.
std::string PointStepText(std::int32_t atomCount, std::string_view title,
                          const ReactionPoint& point);

}  // namespace quorvel
