#include "mopac/Mopac22Path.h"

#include <vector>

#include "model/numbers.h"
#include "mopac/MopacText.h"

namespace quorvel {
using namespace mopac;

namespace {

// A dummy atom's row has XX as its symbol, the second field.
bool IsDummyRow(std::string_view row) {
  std::vector<std::string_view> fields;
  SplitFields(row, fields);
  return fields.size() >= 2 && fields[1] == "XX";
}

}  // namespace

std::int32_t ReadMopac22GeometryAtomCount(LineReader& reader, Dialogs& dialogs) {
  // Two more heading lines; the atom rows follow at once.
  static constexpr GeometryLayout kLayout{kMopac22AtomHeadingMarker, 2, "ATOM    CHEMICAL",
                                          IsDummyRow};
  return CountGeometryAtoms(reader, dialogs, kLayout);
}

std::string Mopac22CoordinateText(std::string_view row) {
  std::vector<std::string_view> fields;
  SplitFields(row, fields);
  float value = 0.0F;
  // Any other symbol would be read back as a shorter one with the rest glued to x.
  if (fields.size() != 5 || !StartsWithNumber(fields[0]) || !IsPrintedSymbol(fields[1])) return {};
  for (std::size_t i = 2; i < 5; ++i)
    if (!ReadFiniteField(fields[i], value)) return {};
  // The symbol and the numbers as MOPAC printed them, its column spacing kept.
  const std::size_t from = static_cast<std::size_t>(fields[1].data() - row.data());
  return TrimBlanks(row.substr(from));
}

bool Mopac22Charge(std::string_view row, float& charge) {
  std::vector<std::string_view> fields;
  SplitFields(row, fields);
  return fields.size() >= 3 && ReadFiniteField(fields[2], charge);
}

PointScan ReadMopac22ReactionPoints(
    LineReader& reader, std::int32_t pointCount, std::int32_t atomCount,
    const std::function<void(std::int32_t, const ReactionPoint&)>& onPoint) {
  ReactionPoint point;
  std::string line;
  // The next line that begins with `marker`; false at the end of the file or at a line
  // that begins with one of `stops` (the start of what follows the block looked for).
  auto findLine = [&](std::string_view marker, std::initializer_list<std::string_view> stops) {
    while (reader.ReadLine(line)) {
      if (BeginsWith(line, marker)) return true;
      for (const std::string_view stop : stops)
        if (BeginsWith(line, stop)) return false;
    }
    return false;
  };
  for (std::int32_t p = 0; p < pointCount; ++p) {
    if (!findLine(kHeatMarker, {})) return {PointFault::NoHeatLine, p, 0};
    point.HeatLine = line;

    // Coordinates first, then charges; a heat line in between is the next point's.
    if (!findLine(kMopac22CoordinatesMarker, {kHeatMarker, kChargesMarker}))
      return {PointFault::NoCoordinates, p, 0};
    if (!reader.ReadLine(line)) return {PointFault::CoordinatesCut, p, 0};  // an empty line
    point.CoordText.assign(static_cast<std::size_t>(atomCount), std::string());
    for (std::int32_t a = 0; a < atomCount; ++a) {
      if (!reader.ReadLine(line)) return {PointFault::CoordinatesCut, p, a};
      std::string text = Mopac22CoordinateText(line);
      if (text.empty()) return {PointFault::CoordinatesCut, p, a};
      point.CoordText[static_cast<std::size_t>(a)] = std::move(text);
    }
    // An empty line ends the rows; another row means the geometry was miscounted.
    if (reader.ReadLine(line) && !TrimBlanks(line).empty()) return {PointFault::ExtraAtoms, p, 0};

    if (!findLine(kChargesMarker, {kHeatMarker, kMopac22CoordinatesMarker}))
      return {PointFault::NoCharges, p, 0};
    // An empty line and the column heading.
    if (!reader.ReadLine(line) || !reader.ReadLine(line)) return {PointFault::ChargesCut, p, 0};
    point.Charges.assign(static_cast<std::size_t>(atomCount), 0.0F);
    for (std::int32_t a = 0; a < atomCount; ++a) {
      if (!reader.ReadLine(line)) return {PointFault::ChargesCut, p, a};
      // The rows end early at an empty line or the dipole table.
      if (!StartsWithNumber(line)) return {PointFault::ChargesCut, p, a};
      if (!Mopac22Charge(line, point.Charges[static_cast<std::size_t>(a)]))
        return {PointFault::BadCharge, p, a};
    }
    onPoint(p, point);
  }
  return {};
}

}  // namespace quorvel
