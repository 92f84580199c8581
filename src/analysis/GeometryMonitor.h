#pragma once
// The geometry monitor's maths: distances, bond angles and the dihedral between the picked
// atoms, and the texts the monitor window shows for them. The dihedral's "atom on an axis"
// tests use a small threshold (0.01 in the window, 0.025 in the monitor file).

#include <array>
#include <optional>
#include <string>

#include "model/PickState.h"
#include "model/StructureModel.h"

namespace quorvel {

inline constexpr double kWindowDihedralThreshold = 0.01;
inline constexpr double kFileDihedralThreshold = 0.025;

inline constexpr const char* kNotApplicable = "Not Applicable";
inline constexpr const char* kLinear = "Linear";
// An angle at an atom that shares its place with a neighbour has no value.
inline constexpr const char* kUndefined = "Undefined";

struct Point3 {
  double x = 0, y = 0, z = 0;
};

// The view position of an atom (0-based) in a step.
Point3 ViewPoint(const StructureModel& model, std::int32_t atom, std::int32_t step);

// |a - b| divided by the scale of the view, so the result is in the file's units.
double MonitorDistance(Point3 a, Point3 b, double scaleFactor);

// The angle a-b-c at b in degrees, 0 to 180: the arc cosine of the cosine between a - b and
// c - b (a cosine that rounding puts beyond 1 or -1 counts as them). Empty ("Undefined") when a
// or c lies at b, where no direction and so no angle exists.
std::optional<double> MonitorAngle(Point3 a, Point3 b, Point3 c);

// The dihedral 1-2-3-4 in degrees, above -180 up to 180, positive when atom 1 must turn
// clockwise to cover atom 4 seen along 2 -> 3. Empty ("Linear") when atoms 1, 2, 3 or 2, 3, 4
// lie in a line as judged by `threshold`.
std::optional<double> MonitorDihedral(Point3 p1, Point3 p2, Point3 p3, Point3 p4, double threshold);

// The six value texts of the monitor window (Label3(0..5)): distances 1-2, 2-3, 3-4, angles
// 1-2-3, 2-3-4 and the dihedral, such as "1.540A", "109.471 deg.", "Linear", "Undefined" or
// "Not Applicable".
struct MonitorValues {
  std::array<std::string, 6> text;
  bool operator==(const MonitorValues&) const = default;
};

// The atoms the monitor measures: MonitorLevel when it is 2 or 4, otherwise 3.
int MonitoredAtomCount(const PickState& picks);

// True when slot k (0-based) holds an atom of the model.
bool SlotHoldsAtom(const PickState& picks, const StructureModel& model, int k);

// The values of model.CurrentStep for the atoms in slots 1..MonitorLevel (2, 3 or 4); what
// needs a slot beyond them is "Not Applicable" (with two atoms, all but the 1-2 distance).
// The slots used must hold atoms of the model (SlotHoldsAtom).
MonitorValues ComputeMonitorValues(const StructureModel& model, const PickState& picks);

}  // namespace quorvel
