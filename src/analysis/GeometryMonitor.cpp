#include "analysis/GeometryMonitor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/numbers.h"

namespace quorvel {

namespace {

Point3 Minus(Point3 a, Point3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(Point3 a, Point3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(Point3 a) { return std::sqrt(Dot(a, a)); }

// Turns every point about the y axis by theta (x towards z).
void RotateAboutY(std::array<Point3, 4>& p, double theta) {
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  for (Point3& q : p) {
    const double x = q.x;
    const double z = q.z;
    q.x = x * c + z * s;
    q.z = z * c - x * s;
  }
}

void RotateAboutZ(std::array<Point3, 4>& p, double phi) {
  const double c = std::cos(phi);
  const double s = std::sin(phi);
  for (Point3& q : p) {
    const double x = q.x;
    const double y = q.y;
    q.x = x * c - y * s;
    q.y = y * c + x * s;
  }
}

std::string DistanceText(double d) { return FormatPattern(d, "##.000") + "A"; }
std::string AngleText(std::optional<double> degrees) {
  return degrees ? FormatPattern(*degrees, "##.000") + " deg." : kUndefined;
}

}  // namespace

Point3 ViewPoint(const StructureModel& model, std::int32_t atom, std::int32_t step) {
  const std::size_t i = model.Index(atom, step);
  return {model.ViewX[i], model.ViewY[i], model.ViewZ[i]};
}

double MonitorDistance(Point3 a, Point3 b, double scaleFactor) {
  return Length(Minus(a, b)) / scaleFactor;
}

std::optional<double> MonitorAngle(Point3 a, Point3 b, Point3 c) {
  const Point3 u = Minus(a, b);
  const Point3 v = Minus(c, b);
  const double lengths = Length(u) * Length(v);
  if (!(lengths > 0)) return std::nullopt;
  const double cosine = std::clamp(Dot(u, v) / lengths, -1.0, 1.0);
  return std::acos(cosine) * 180 / std::numbers::pi;
}

std::optional<double> MonitorDihedral(Point3 p1, Point3 p2, Point3 p3, Point3 p4,
                                      double threshold) {
  const double t = threshold;
  constexpr double pi = std::numbers::pi;
  // Atom 2 to the origin.
  std::array<Point3, 4> p = {Minus(p1, p2), Point3{}, Minus(p3, p2), Minus(p4, p2)};

  // Atom 3 onto the z axis.
  {
    const Point3 a3 = p[2];
    if (!(std::fabs(a3.x) < t && std::fabs(a3.y) < t)) {
      const double r = Length(a3);
      const double l = a3.x / r;
      const double m = a3.y / r;
      const double n = a3.z / r;
      const double v = std::sqrt(m * m + n * n);
      if (v > t) {
        for (Point3& q : p) {
          const Point3 o = q;
          q.x = o.x * v - o.y * l * m / v - o.z * l * n / v;
          q.y = (o.y * n - o.z * m) / v;
          q.z = o.x * l + o.y * m + o.z * n;
        }
      } else {
        RotateAboutY(p, a3.x > 0 ? pi / 2 : -pi / 2);
      }
    }
  }
  // Atom 3 onto the negative z axis.
  if (p[2].z > 0) RotateAboutY(p, pi);

  // Atom 4 onto the positive y axis.
  {
    const Point3 a4 = p[3];
    if (std::fabs(a4.x) < t && std::fabs(a4.y) < t) return std::nullopt;
    double phi = 0;
    if (std::fabs(a4.y) < t) {
      phi = a4.x > 0 ? pi / 2 : -pi / 2;
    } else if (a4.y >= t) {
      phi = std::atan(a4.x / a4.y);
    } else {
      phi = pi + std::atan(a4.x / a4.y);
    }
    RotateAboutZ(p, phi);
  }

  // The angle of atom 1 about the z axis is the dihedral.
  const Point3 a1 = p[0];
  if (std::fabs(a1.x) < t && std::fabs(a1.y) < t) return std::nullopt;
  double d = 0;
  if (a1.y > 0) {
    d = -std::atan(a1.x / a1.y);
  } else if (a1.y < 0) {
    d = pi - std::atan(a1.x / a1.y);
  } else {
    d = a1.x > 0 ? -pi / 2 : pi / 2;
  }
  double degrees = d * 180 / pi;
  if (degrees > 180) degrees -= 360;
  return degrees;
}

bool SlotHoldsAtom(const PickState& picks, const StructureModel& model, int k) {
  if (k < 0 || k >= static_cast<int>(picks.PickSlot.size())) return false;
  const std::int32_t atom = picks.PickSlot[static_cast<std::size_t>(k)];
  return atom >= 1 && atom <= model.AtomCount;
}

MonitorValues ComputeMonitorValues(const StructureModel& model, const PickState& picks) {
  const std::int32_t step = model.CurrentStep;
  const int atoms = MonitoredAtomCount(picks);
  std::array<Point3, 4> p{};
  for (std::size_t k = 0; k < static_cast<std::size_t>(atoms); ++k)
    p[k] = ViewPoint(model, picks.PickSlot[k] - 1, step);
  const double s = model.ScaleFactor;

  MonitorValues v;
  v.text.fill(kNotApplicable);
  v.text[0] = DistanceText(MonitorDistance(p[0], p[1], s));
  if (atoms >= 3) {
    v.text[1] = DistanceText(MonitorDistance(p[1], p[2], s));
    v.text[3] = AngleText(MonitorAngle(p[0], p[1], p[2]));
  }
  if (atoms == 4) {
    v.text[2] = DistanceText(MonitorDistance(p[2], p[3], s));
    v.text[4] = AngleText(MonitorAngle(p[1], p[2], p[3]));
    const std::optional<double> d =
        MonitorDihedral(p[0], p[1], p[2], p[3], kWindowDihedralThreshold);
    v.text[5] = d ? AngleText(*d) : kLinear;
  }
  return v;
}

int MonitoredAtomCount(const PickState& picks) {
  return picks.MonitorLevel == 2 || picks.MonitorLevel == 4 ? picks.MonitorLevel : 3;
}

}  // namespace quorvel
