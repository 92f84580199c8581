// Turning, shifting and scaling the view: every atom of every step, single precision, and the
// rules of the angle, translation and scale boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/ElementTable.h"
#include "model/StructureModel.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "viewer/ViewTransform.h"

namespace quorvel {
namespace {

struct Point {
  float x, y, z;
};

// A model of the given steps (each a list of atom positions, the same count in every step);
// every atom is carbon with the "&Small" disc radius, and the file coordinates equal the view.
StructureModel MakeModel(const std::vector<std::vector<Point>>& steps) {
  StructureModel m;
  const auto atoms = static_cast<std::int32_t>(steps.front().size());
  m.Resize(atoms, static_cast<std::int32_t>(steps.size()));
  for (std::int32_t s = 0; s < m.StepCount; ++s) {
    for (std::int32_t a = 0; a < atoms; ++a) {
      const std::size_t i = m.Index(a, s);
      const Point& p = steps[static_cast<std::size_t>(s)][static_cast<std::size_t>(a)];
      m.AtomSymbol[i] = PackSymbol(a % 2 == 0 ? "C" : "O");
      m.ElementIndex[i] = LookupElement(a % 2 == 0 ? "C" : "O");
      m.FileX[i] = m.ViewX[i] = p.x;
      m.FileY[i] = m.ViewY[i] = p.y;
      m.FileZ[i] = m.ViewZ[i] = p.z;
      m.DrawRadius[i] = SmallDrawRadius(m.AtomRadius(a, s));
    }
  }
  return m;
}

Point At(const StructureModel& m, std::int32_t atom, std::int32_t step) {
  const std::size_t i = m.Index(atom, step);
  return {m.ViewX[i], m.ViewY[i], m.ViewZ[i]};
}

void ExpectNear(const Point& got, const Point& want, float tolerance) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

// A quarter turn is exact: the zeros stay zeros.
TEST(RotateViewTest, QuarterTurnAboutEachAxisIsCounterClockwiseAndExact) {
  constexpr float kOver = 0.0F;
  struct Case {
    Axis axis;
    Point from, to;
  };
  const std::vector<Case> cases = {
      {Axis::Z, {1, 0, 0}, {kOver, 1, 0}},  // x turns towards y
      {Axis::X, {0, 1, 0}, {0, kOver, 1}},  // y turns towards z
      {Axis::Y, {0, 0, 1}, {1, 0, kOver}},  // z turns towards x
  };
  for (const Case& c : cases) {
    StructureModel m = MakeModel({{c.from}});
    RotateView(m, c.axis, 90.0F);
    SCOPED_TRACE(static_cast<int>(c.axis));
    ExpectNear(At(m, 0, 0), c.to, 0);
  }
}

TEST(RotateViewTest, ThirtySixTurnsOfTenDegreesComeBackToTheStart) {
  StructureModel m = MakeModel({{{1, 0, 0}}});
  for (int i = 0; i < 36; ++i) RotateFromText(m, Axis::Z, "10", Turn::CounterClockwise);
  const Point p = At(m, 0, 0);
  const double degrees = std::atan2(static_cast<double>(p.y), static_cast<double>(p.x)) * 180.0 /
                         3.14159265358979323846;
  EXPECT_NEAR(degrees, 0, 1e-4);
  EXPECT_NEAR(std::hypot(p.x, p.y), 1.0F, 1e-5F);
  EXPECT_EQ(p.z, 0.0F);
}

TEST(RotateViewTest, ClockwiseThenCounterClockwiseRestoresEveryStepAndLeavesFileCoordinates) {
  StructureModel m = MakeModel({{{1.5F, -2, 0.25F}, {-3, 4, 5}}, {{0.5F, 0.5F, 0.5F}, {7, -1, 2}}});
  const StructureModel before = m;
  for (Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
    EXPECT_TRUE(RotateFromText(m, axis, "37.5", Turn::Clockwise));
    EXPECT_NE(At(m, 1, 1).x + At(m, 1, 1).y + At(m, 1, 1).z,
              At(before, 1, 1).x + At(before, 1, 1).y + At(before, 1, 1).z);
    EXPECT_TRUE(RotateFromText(m, axis, "37.5", Turn::CounterClockwise));
  }
  for (std::int32_t s = 0; s < 2; ++s) {
    for (std::int32_t a = 0; a < 2; ++a) ExpectNear(At(m, a, s), At(before, a, s), 1e-5F);
  }
  EXPECT_EQ(m.FileX, before.FileX);
  EXPECT_EQ(m.FileY, before.FileY);
  EXPECT_EQ(m.FileZ, before.FileZ);
  EXPECT_EQ(m.ScaleFactor, 1.0F);
}

TEST(RotateViewTest, TurnsStepsThatAreNotShownAndReadsTheLeadingNumberOfTheBox) {
  StructureModel m = MakeModel({{{1, 0, 0}}, {{2, 0, 0}}, {{0, 3, 0}}});
  m.CurrentStep = 0;
  RotateFromText(m, Axis::Z, " 90 degrees", Turn::Clockwise);  // reads as 90, turned to -90
  ExpectNear(At(m, 0, 0), {0, -1, 0}, 0);
  ExpectNear(At(m, 0, 1), {0, -2, 0}, 0);
  ExpectNear(At(m, 0, 2), {3, 0, 0}, 0);

  // A box that does not start with a number turns by 0.
  const StructureModel before = m;
  EXPECT_TRUE(RotateFromText(m, Axis::X, "ten", Turn::CounterClockwise));
  EXPECT_EQ(m.ViewY, before.ViewY);
  EXPECT_EQ(m.ViewZ, before.ViewZ);
}

TEST(RotateViewTest, AboutTheViewOriginNotTheStructureCentre) {
  StructureModel m = MakeModel({{{1, 0, 0}, {3, 0, 0}}});
  TranslateView(m, 10, 0, 0);
  RotateView(m, Axis::Z, 180.0F);
  EXPECT_NEAR(At(m, 0, 0).x, -11.0F, 1e-3F);
  EXPECT_NEAR(At(m, 1, 0).x, -13.0F, 1e-3F);
}

TEST(TranslateViewTest, AddsTheBoxesToEveryStepInViewUnits) {
  StructureModel m = MakeModel({{{1, 2, 3}}, {{-1, -2, -3}}});
  ScaleView(m, 2.0F);  // as after "&Scale by" 200
  EXPECT_TRUE(TranslateFromText(m, "1", "-2.5e0", "x"));
  ExpectNear(At(m, 0, 0), {3, 1.5F, 6}, 0);
  ExpectNear(At(m, 0, 1), {-1, -6.5F, -6}, 0);
  TranslateView(m, 0, 1, 0);  // "&Up": one view unit, half an Angstrom at scale 2
  EXPECT_EQ(At(m, 0, 0).y, 2.5F);
  EXPECT_EQ(m.ScaleFactor, 2.0F);
  EXPECT_EQ(m.FileY[0], 2.0F);
}

// A number beyond single precision reads as infinity; turning or shifting by it made every
// coordinate NaN, the structure vanished and a save wrote "NaN" into the file.
TEST(ViewBoxesTest, AmountsBeyondSinglePrecisionChangeNothing) {
  const std::pair<const char*, std::function<bool(StructureModel&)>> boxes[] = {
      {"angle 1e39",
       [](StructureModel& m) { return RotateFromText(m, Axis::X, "1e39", Turn::Clockwise); }},
      {"angle -1e39",
       [](StructureModel& m) { return RotateFromText(m, Axis::Z, "-1e39", Turn::Clockwise); }},
      {"x 1e39", [](StructureModel& m) { return TranslateFromText(m, "1e39", "0", "0"); }},
      {"z -4e38", [](StructureModel& m) { return TranslateFromText(m, "1", "1", "-4e38"); }},
  };
  for (const auto& [what, press] : boxes) {
    SCOPED_TRACE(what);
    StructureModel m = MakeModel({{{1, 2, 3}, {-1, 0.5F, 2}}, {{4, 5, 6}, {0, 0, 1}}});
    const StructureModel before = m;
    EXPECT_FALSE(press(m));
    EXPECT_EQ(m.ViewX, before.ViewX);
    EXPECT_EQ(m.ViewY, before.ViewY);
    EXPECT_EQ(m.ViewZ, before.ViewZ);
  }
  // The largest amounts that single precision holds still turn and shift.
  StructureModel m = MakeModel({{{1, 2, 3}}});
  EXPECT_TRUE(RotateFromText(m, Axis::Z, "3e38", Turn::CounterClockwise));
  EXPECT_TRUE(std::isfinite(At(m, 0, 0).x) && std::isfinite(At(m, 0, 0).y));
  EXPECT_TRUE(TranslateFromText(m, "0", "0", "1e38"));
  EXPECT_EQ(At(m, 0, 0).z, 1e38F);
}

TEST(ScaleViewTest, FiftyPercentHalvesCoordinatesAndRadiiOfEveryStep) {
  StructureModel m = MakeModel({{{1, -2, 4}, {0.5F, 0.25F, -8}}, {{6, 6, 6}, {-1, 0, 1}}});
  const StructureModel before = m;
  ScriptedDialogs dialogs;
  EXPECT_TRUE(ScaleFromText(m, "50", dialogs));
  for (std::size_t i = 0; i < m.ViewX.size(); ++i) {
    EXPECT_EQ(m.ViewX[i], before.ViewX[i] / 2);
    EXPECT_EQ(m.ViewY[i], before.ViewY[i] / 2);
    EXPECT_EQ(m.ViewZ[i], before.ViewZ[i] / 2);
    EXPECT_EQ(m.DrawRadius[i], before.DrawRadius[i] / 2);
  }
  EXPECT_EQ(m.ScaleFactor, 0.5F);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST(ScaleViewTest, HundredOrEmptyBoxDoesNothingAtAll) {
  for (const std::string text : {"100", ""}) {
    StructureModel m = MakeModel({{{1, 2, 3}}});
    ScriptedDialogs dialogs;
    EXPECT_FALSE(ScaleFromText(m, text, dialogs)) << text;
    EXPECT_EQ(At(m, 0, 0).x, 1.0F);
    EXPECT_EQ(m.ScaleFactor, 1.0F);
    EXPECT_TRUE(dialogs.messages.empty());
  }
}

TEST(ScaleViewTest, PercentagesThatWouldCollapseOrInvertAreRefusedWithAWarning) {
  for (const std::string text : {"0", "abc", "-50", "0.0e5", "1e40"}) {
    SCOPED_TRACE(text);
    StructureModel m = MakeModel({{{1, 2, 3}}});
    const StructureModel before = m;
    ScriptedDialogs dialogs;
    EXPECT_FALSE(ScaleFromText(m, text, dialogs));
    ASSERT_EQ(dialogs.messages.size(), 1U);
    EXPECT_EQ(dialogs.messages[0].text,
              "The scale must be a percentage greater than 0 (100 keeps the present size).");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(m.ViewX, before.ViewX);
    EXPECT_EQ(m.DrawRadius, before.DrawRadius);
    EXPECT_EQ(m.ScaleFactor, 1.0F);
  }
}

TEST(ScaleViewTest, EnlargeThenReduceRestoresWithinRounding) {
  StructureModel m = MakeModel({{{1.1F, -2.3F, 0.7F}}, {{3.3F, 0.1F, -9.9F}}});
  const StructureModel before = m;
  ScaleView(m, kEnlargeFactor);
  EXPECT_NEAR(At(m, 0, 1).x, 3.3F * 1.25F, 1e-5F);
  ScaleView(m, kReduceFactor);
  for (std::int32_t s = 0; s < 2; ++s) ExpectNear(At(m, 0, s), At(before, 0, s), 1e-5F);
  EXPECT_NEAR(m.DrawRadius[1], before.DrawRadius[1], 1e-6F);
  EXPECT_NEAR(m.ScaleFactor, 1.0F, 1e-6F);
}

TEST(SetAtomSizeTest, FactorsOfTheAtomRadiusWithoutTheScaleFactor) {
  StructureModel m = MakeModel({{{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {1, 0, 0}}});
  ScaleView(m, kEnlargeFactor);
  const struct {
    int index;
    float factor;
  } cases[] = {{1, 0.05F}, {2, 0.15F}, {3, 0.6F}, {4, 1.0F}};
  for (const auto& c : cases) {
    EXPECT_TRUE(SetAtomSize(m, c.index));
    for (std::int32_t s = 0; s < 2; ++s) {
      for (std::int32_t a = 0; a < 2; ++a) {
        EXPECT_FLOAT_EQ(m.DrawRadius[m.Index(a, s)], c.factor * m.AtomRadius(a, s)) << c.index;
      }
    }
  }
  EXPECT_EQ(m.DrawRadius[m.Index(1, 1)], 1.35F);  // VDW oxygen, unscaled
  EXPECT_EQ(m.ScaleFactor, 1.25F);                // the coordinates stay enlarged
  for (int bad : {0, 5, -1}) {
    const std::vector<float> radii = m.DrawRadius;
    EXPECT_FALSE(SetAtomSize(m, bad));
    EXPECT_EQ(m.DrawRadius, radii);
  }
}

}  // namespace
}  // namespace quorvel
