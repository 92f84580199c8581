// The monitor maths on hand-made geometries: angles, the dihedral's sign and range, its
// "Linear" cases and thresholds, an angle with no value, and the six value texts.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "analysis/AnalysisFixtures.h"
#include "analysis/GeometryMonitor.h"
#include "viewer/ViewTransform.h"

namespace quorvel {
namespace {

using test::AtomAt;
using test::MakeModel;
using test::Picked;

constexpr Point3 kOrigin{0, 0, 0};

TEST(MonitorAngle, IsTheAngleInDegreesExactly) {
  struct Case {
    const char* what;
    Point3 a, b, c;
    double degrees;
  };
  const Case cases[] = {
      {"right angle", {1, 0, 0}, kOrigin, {0, 1, 0}, 90},
      {"straight", {1, 0, 0}, kOrigin, {-2, 0, 0}, 180},
      {"folded back", {1, 0, 0}, kOrigin, {2, 0, 0}, 0},
      {"tetrahedral", {1, 1, 1}, kOrigin, {-1, -1, 1}, 109.47122063449069},
      {"vertex elsewhere", {2, 3, 5}, {1, 3, 5}, {1, 4, 5}, 90},
      {"sixty", {1, 0, 0}, kOrigin, {0.5, std::sqrt(3.0) / 2, 0}, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<double> angle = MonitorAngle(c.a, c.b, c.c);
    ASSERT_TRUE(angle.has_value());
    EXPECT_NEAR(*angle, c.degrees, 1e-9);
  }
}

TEST(MonitorAngle, AnAtomAtTheVertexLeavesNoAngle) {
  EXPECT_FALSE(MonitorAngle(kOrigin, kOrigin, {1, 0, 0}).has_value());
  EXPECT_FALSE(MonitorAngle({1, 0, 0}, {1, 0, 0}, {1, 0, 0}).has_value());
  EXPECT_FALSE(MonitorAngle({2, 0, 0}, kOrigin, kOrigin).has_value());
  const StructureModel m = MakeModel({{{"C", 0, 0, 0}, {"C", 0, 0, 0}, {"H", 1, 0, 0}}});
  EXPECT_EQ(ComputeMonitorValues(m, Picked({1, 2, 3})).text[3], kUndefined);
}

TEST(MonitorAngle, CosineRoundedPastOneCountsAsOne) {
  // Along one line the computed cosine lands just beyond -1 or 1 for some of these; the angle
  // must still be 180 or 0, never a failed square root.
  const Point3 directions[] = {
      {0.1, 0.7, 0.3}, {1.1, -0.3, 0.7}, {0.3, 0.3, 0.3}, {2.3, 1.7, -0.9}};
  for (double k : {0.3, 0.7, 1.1, 1.3, 2.9, 3.7, 5.3, 7.1, 11.3, 13.7}) {
    for (const Point3& d : directions) {
      const Point3 away{-k * d.x, -k * d.y, -k * d.z};
      const Point3 along{k * d.x, k * d.y, k * d.z};
      EXPECT_NEAR(MonitorAngle(d, kOrigin, away).value_or(-1), 180, 1e-3) << k;
      EXPECT_NEAR(MonitorAngle(d, kOrigin, along).value_or(-1), 0, 1e-3) << k;
    }
  }
}

// With atom 2 at the origin, atom 3 on the negative z axis and atom 4 on the positive y axis,
// no turn is made and the result is read straight from atom 1.
TEST(MonitorDihedral, ReadsAtomOneInTheAlignedFrame) {
  const Point3 p3{0, 0, -1.5};
  const Point3 p4{0, 1, -1.5};
  struct Case {
    Point3 p1;
    double degrees;
  };
  const double atan1 = 45;
  const Case cases[] = {
      {{1, 1, 0}, -atan1},              // y1 > 0: -atan(x1 / y1)
      {{-1, 1, 0}, atan1},              // the mirror image: opposite sign
      {{1, -1, 0}, 180 + atan1 - 360},  // y1 < 0 gives above 180, brought below
      {{-1, -1, 0}, 180 - atan1},       //
      {{1, 0, 0}, -90},                 // y1 = 0
      {{-1, 0, 0}, 90},                 //
      {{0, 1, 0.4}, 0},                 // cis
      // |y1| inside the threshold band, unlike atom 4, still goes through the arctangent.
      {{1, 0.005, 0}, -std::atan(200.0) * 180 / std::numbers::pi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<double>{c.p1.x, c.p1.y, c.p1.z}));
    const std::optional<double> d =
        MonitorDihedral(c.p1, kOrigin, p3, p4, kWindowDihedralThreshold);
    ASSERT_TRUE(d.has_value());
    EXPECT_NEAR(*d, c.degrees, 1e-9);
  }
}

TEST(MonitorDihedral, TransIsHalfATurnInMagnitude) {
  const std::optional<double> d =
      MonitorDihedral({0, -1, 0}, kOrigin, {0, 0, -1.5}, {0, 1, -1.5}, kWindowDihedralThreshold);
  ASSERT_TRUE(d.has_value());
  EXPECT_NEAR(std::fabs(*d), 180, 1e-9);
  EXPECT_GT(*d, -180.0001);
  EXPECT_LE(*d, 180);
}

struct Pose {
  double rx, ry, rz;  // degrees, applied in this order
  Point3 shift;
};

Point3 Apply(const Pose& pose, Point3 p, bool mirror) {
  auto turn = [](double& u, double& v, double degrees) {
    const double t = degrees * std::numbers::pi / 180;
    const double nu = u * std::cos(t) - v * std::sin(t);
    v = u * std::sin(t) + v * std::cos(t);
    u = nu;
  };
  turn(p.y, p.z, pose.rx);
  turn(p.z, p.x, pose.ry);
  turn(p.x, p.y, pose.rz);
  p = {p.x + pose.shift.x, p.y + pose.shift.y, p.z + pose.shift.z};
  if (mirror) p.x = -p.x;
  return p;
}

// Four atoms built with atom 1 at angle t1 and atom 4 at angle t4 about the 2-3 bond: the
// dihedral is t1 - t4, whatever the pose, and the mirror image has the opposite sign: held
// at 165 degrees it reads 165.000, not 165.010.
TEST(MonitorDihedral, FollowsTheBuiltAngleInAnyPose) {
  const Pose poses[] = {
      {0, 0, 0, {0, 0, 0}},  // aligned
      {17, 63, -40, {2.5, -1.25, 0.75}},
      {0, 90, 0, {0, 0, 0}},   // bond 2-3 along -x: the atom-3 turn about y
      {0, -90, 0, {1, 1, 1}},  // bond 2-3 along +x
      {90, 0, 0, {0, 0, 0}},   // bond 2-3 along y
      {180, 0, 0, {0, 0, 0}},  // bond 2-3 along +z
  };
  const double r = std::numbers::pi / 180;
  for (const auto& [t1, t4] : std::vector<std::pair<double, double>>{
           {150, 90}, {30, -30}, {100, -80}, {10, 10}, {-60, 65}, {45, 160}, {165, 0}, {180, 0}}) {
    double expected = t1 - t4;
    if (expected > 180) expected -= 360;
    if (expected <= -180) expected += 360;
    const Point3 built[4] = {{std::cos(t1 * r), std::sin(t1 * r), 0.7},
                             kOrigin,
                             {0, 0, -1.5},
                             {1.2 * std::cos(t4 * r), 1.2 * std::sin(t4 * r), -2.1}};
    for (const Pose& pose : poses) {
      for (bool mirror : {false, true}) {
        SCOPED_TRACE(::testing::Message()
                     << "t1 " << t1 << " t4 " << t4 << " pose " << pose.rx << "/" << pose.ry << "/"
                     << pose.rz << " mirror " << mirror);
        Point3 p[4];
        for (int k = 0; k < 4; ++k) p[k] = Apply(pose, built[k], mirror);
        const std::optional<double> d =
            MonitorDihedral(p[0], p[1], p[2], p[3], kWindowDihedralThreshold);
        ASSERT_TRUE(d.has_value());
        const double want = mirror ? -expected : expected;
        if (std::fabs(want) > 179.999) {
          EXPECT_NEAR(std::fabs(*d), 180, 1e-9);
        } else {
          EXPECT_NEAR(*d, want, 1e-9);
        }
      }
    }
  }
}

TEST(MonitorDihedral, LinearWhenAThreeAtomRunIsStraight) {
  struct Case {
    const char* what;
    Point3 p1, p2, p3, p4;
  };
  const Case cases[] = {
      {"2, 3, 4 in a line", {1, 1, 0}, kOrigin, {0, 0, -1.5}, {0, 0, -3}},
      {"1, 2, 3 in a line", {0, 0, 1.2}, kOrigin, {0, 0, -1.5}, {0, 1, -1.5}},
      {"1, 2, 3 in a line along x", {-1, 0, 0}, kOrigin, {1.5, 0, 0}, {1.5, 1, 0}},
      {"2, 3, 4 in a tilted line", {1, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}},
      {"atom 1 within the band of the axis",
       {0.004, 0.005, 1},
       kOrigin,
       {0, 0, -1.5},
       {0, 1, -1.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(MonitorDihedral(c.p1, c.p2, c.p3, c.p4, kWindowDihedralThreshold).has_value());
  }
}

TEST(MonitorDihedral, TheThresholdDecidesWhatIsLinear) {
  // Atom 4 lies 0.02 off the 2-3 axis: a dihedral in the window (0.01), "Linear" in the
  // monitor file (0.025).
  const Point3 p1{0, 1, 0}, p3{0, 0, -1.5}, p4{0.02, 0, -3};
  EXPECT_TRUE(MonitorDihedral(p1, kOrigin, p3, p4, kWindowDihedralThreshold).has_value());
  EXPECT_FALSE(MonitorDihedral(p1, kOrigin, p3, p4, kFileDihedralThreshold).has_value());
}

TEST(MonitorValues, TextsOfFourThreeAndTwoPicks) {
  // Atoms 5, 2, 6, 1 as picks 1..4, laid out so every value is known by hand: distances
  // sqrt 2, 1.5 and 1, two right angles and a dihedral of -45 degrees.
  StructureModel m = MakeModel({{{"H", 0, 1, -1.5},
                                 {"C", 0, 0, 0},
                                 {"N", 9, 9, 9},
                                 {"N", -9, 9, 9},
                                 {"C", 1, 1, 0},
                                 {"O", 0, 0, -1.5}}});
  const MonitorValues four = ComputeMonitorValues(m, Picked({5, 2, 6, 1}));
  EXPECT_EQ(four.text[0], "1.414A");
  EXPECT_EQ(four.text[1], "1.500A");
  EXPECT_EQ(four.text[2], "1.000A");
  EXPECT_EQ(four.text[3], "90.000 deg.");
  EXPECT_EQ(four.text[4], "90.000 deg.");
  EXPECT_EQ(four.text[5], "-45.000 deg.");

  const MonitorValues three = ComputeMonitorValues(m, Picked({5, 2, 6}));
  EXPECT_EQ(three.text[0], "1.414A");
  EXPECT_EQ(three.text[1], "1.500A");
  EXPECT_EQ(three.text[2], kNotApplicable);
  EXPECT_EQ(three.text[3], "90.000 deg.");
  EXPECT_EQ(three.text[4], kNotApplicable);
  EXPECT_EQ(three.text[5], kNotApplicable);

  // Two picks: the distance alone.
  const MonitorValues two = ComputeMonitorValues(m, Picked({5, 2}));
  EXPECT_EQ(two.text[0], "1.414A");
  for (std::size_t k = 1; k < two.text.size(); ++k) EXPECT_EQ(two.text[k], kNotApplicable) << k;

  // Enlarging multiplies the view coordinates; the distances are divided back.
  ScaleView(m, 1.25F);
  ScaleView(m, 1.25F);
  EXPECT_EQ(ComputeMonitorValues(m, Picked({5, 2, 6, 1})), four);
}

TEST(MonitorValues, LinearAndStraightAngleInTheWindow) {
  // Atoms 1, 2, 3 in a line: the angle reads 180.000 deg. and the dihedral "Linear".
  const StructureModel m =
      MakeModel({{{"C", 0, 0, 1}, {"C", 0, 0, 0}, {"C", 0, 0, -1.5}, {"H", 0, 0.5, -2}}});
  const MonitorValues v = ComputeMonitorValues(m, Picked({1, 2, 3, 4}));
  EXPECT_EQ(v.text[3], "180.000 deg.");
  EXPECT_EQ(v.text[5], kLinear);
}

TEST(MonitorValues, FollowTheStepOnScreen) {
  StructureModel m = MakeModel({{{"C", 0, 0, 0}, {"C", 1.54F, 0, 0}, {"C", 1.54F, 1.54F, 0}},
                                {{"C", 0, 0, 0}, {"C", 2, 0, 0}, {"C", 2, 0, 0.5F}}});
  m.CurrentStep = 1;
  const MonitorValues v = ComputeMonitorValues(m, Picked({1, 2, 3}));
  EXPECT_EQ(v.text[0], "2.000A");
  EXPECT_EQ(v.text[1], ".500A");
}

}  // namespace
}  // namespace quorvel
