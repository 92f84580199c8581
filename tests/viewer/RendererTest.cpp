// Drawing a step into a recording canvas: the order, colours, widths and positions of the
// primitives in each hidden-line mode, and the depth-sorted pass against the selection scan
// it replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "common/doubles/CountingMonitorHook.h"
#include "model/ElementTable.h"
#include "model/StructureModel.h"
#include "platform/doubles/RecordingCanvas.h"
#include "viewer/Renderer.h"

namespace quorvel {
namespace {

using Kind = DrawOp::Kind;

constexpr Colour kCarbon = MakeColour(150, 120, 150);
constexpr Colour kOxygen = MakeColour(240, 0, 0);
constexpr Colour kHydrogen = MakeColour(255, 255, 255);

struct AtomSpec {
  const char* symbol;
  float x, y, z;
  float charge = 0;
};

// One or more steps of the same atoms; bonds[s] lists the pairs of step s (smaller atom first).
StructureModel MakeModel(const std::vector<std::vector<AtomSpec>>& steps,
                         const std::vector<std::vector<BondPair>>& bonds) {
  StructureModel m;
  const auto atoms = static_cast<std::int32_t>(steps.front().size());
  m.Resize(atoms, static_cast<std::int32_t>(steps.size()));
  for (std::int32_t s = 0; s < m.StepCount; ++s) {
    for (std::int32_t a = 0; a < atoms; ++a) {
      const AtomSpec& spec = steps[static_cast<std::size_t>(s)][static_cast<std::size_t>(a)];
      const std::size_t i = m.Index(a, s);
      m.AtomSymbol[i] = PackSymbol(spec.symbol);
      m.ElementIndex[i] = LookupElement(spec.symbol);
      m.ViewX[i] = spec.x;
      m.ViewY[i] = spec.y;
      m.ViewZ[i] = spec.z;
      m.AtomCharge[i] = spec.charge;
      m.DrawRadius[i] = SmallDrawRadius(m.AtomRadius(a, s));
    }
    m.Bonds.SetStep(s, s < static_cast<std::int32_t>(bonds.size())
                           ? bonds[static_cast<std::size_t>(s)]
                           : std::vector<BondPair>{});
  }
  return m;
}

StructureModel OneStep(const std::vector<AtomSpec>& atoms,
                       const std::vector<BondPair>& bonds = {}) {
  return MakeModel({atoms}, {bonds});
}

DisplaySettings WithMode(HiddenLineMode mode) {
  DisplaySettings s;
  s.hiddenLine = mode;
  return s;
}

double R(const StructureModel& m, std::int32_t atom) {
  return static_cast<double>(m.DrawRadius[m.Index(atom, 0)]);
}

// The kinds of the recorded primitives after the clear, as a short string: C circle, L line,
// T text.
std::string Shape(const RecordingCanvas& canvas) {
  std::string out;
  for (const DrawOp& op : canvas.ops) {
    if (op.kind == Kind::Circle) out += 'C';
    if (op.kind == Kind::Line) out += 'L';
    if (op.kind == Kind::Text) out += 'T';
  }
  return out;
}

// The atoms in the order their discs were drawn, found by position.
std::vector<std::int32_t> DiscOrder(const RecordingCanvas& canvas, const StructureModel& m) {
  std::vector<std::int32_t> order;
  for (const DrawOp& op : canvas.OfKind(Kind::Circle)) {
    for (std::int32_t a = 0; a < m.AtomCount; ++a) {
      const std::size_t i = m.Index(a, m.CurrentStep);
      if (op.x1 == static_cast<double>(m.ViewX[i]) && op.y1 == static_cast<double>(m.ViewY[i]))
        order.push_back(a);
    }
  }
  return order;
}

TEST(DrawStructureTest, ModeNonePaintsFileOrderWithWhiteOutlinesThenBondsOnTop) {
  // Atom 2 lies behind atom 1 but is painted over it.
  StructureModel m = OneStep({{"C", 0, 0, 1}, {"O", 0.2F, 0, -1}}, {{0, 1}});
  RecordingCanvas canvas;
  DrawStructure(m, WithMode(HiddenLineMode::None), canvas);

  ASSERT_EQ(Shape(canvas), "CCL");
  EXPECT_EQ(canvas.ops.front().kind, Kind::Clear);
  EXPECT_EQ(DiscOrder(canvas, m), (std::vector<std::int32_t>{0, 1}));
  const auto discs = canvas.OfKind(Kind::Circle);
  EXPECT_EQ(discs[0].fillColour, kCarbon);
  EXPECT_EQ(discs[1].fillColour, kOxygen);
  for (const DrawOp& d : discs) {
    EXPECT_EQ(d.drawColour, kWhite);
    EXPECT_EQ(d.width, 1);
  }
  EXPECT_FLOAT_EQ(static_cast<float>(discs[0].radius), 0.15F * 1.6F);
  const DrawOp bond = canvas.OfKind(Kind::Line)[0];
  EXPECT_EQ(bond.drawColour, kWhite);
  EXPECT_EQ(bond.width, 2);
  EXPECT_EQ(bond.x1, 0.0);
  EXPECT_FLOAT_EQ(static_cast<float>(bond.x2), 0.2F);
  EXPECT_EQ(canvas.DrawWidth(), 2);
  EXPECT_EQ(canvas.DrawColour(), kWhite);
}

TEST(DrawStructureTest, QuickPaintsFarthestFirstInOwnColourAndBondsCentreToCentreAfterAll) {
  StructureModel m = OneStep({{"C", 0, 0, 1}, {"O", 0.2F, 0, -1}, {"H", 0.4F, 0, 0}}, {{0, 1}});
  RecordingCanvas canvas;
  DrawStructure(m, WithMode(HiddenLineMode::Quick), canvas);

  ASSERT_EQ(Shape(canvas), "CCCL");
  EXPECT_EQ(DiscOrder(canvas, m), (std::vector<std::int32_t>{1, 2, 0}));
  const auto discs = canvas.OfKind(Kind::Circle);
  const Colour own[] = {kOxygen, kHydrogen, kCarbon};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(discs[k].drawColour, own[k]);
    EXPECT_EQ(discs[k].fillColour, own[k]);
    EXPECT_EQ(discs[k].width, 1);
  }
  const DrawOp bond = canvas.OfKind(Kind::Line)[0];
  EXPECT_EQ(bond.drawColour, kWhite);
  EXPECT_EQ(bond.width, 2);
  EXPECT_EQ(bond.x1, 0.0);  // centre to centre, from the first atom of the bond
  EXPECT_FLOAT_EQ(static_cast<float>(bond.x2), 0.2F);
  EXPECT_EQ(canvas.DrawColour(), kWhite);
}

TEST(DrawStructureTest, SlowDrawsEachBondRightAfterItsFartherAtomFromTheRim) {
  StructureModel m = OneStep({{"C", 0, 0, 1}, {"O", 0.2F, 0, -1}}, {{0, 1}});
  DisplaySettings settings = WithMode(HiddenLineMode::Slow);
  settings.bondWidth = 5;
  RecordingCanvas canvas;
  DrawStructure(m, settings, canvas);

  ASSERT_EQ(Shape(canvas), "CLC");  // the nearer carbon covers the end of the bond
  EXPECT_EQ(DiscOrder(canvas, m), (std::vector<std::int32_t>{1, 0}));
  const DrawOp bond = canvas.ops[2];
  EXPECT_EQ(bond.drawColour, kWhite);
  EXPECT_EQ(bond.width, 5);
  EXPECT_EQ(bond.x2, 0.0);  // ends at the centre of the nearer atom
  EXPECT_EQ(bond.y2, 0.0);
  EXPECT_LT(bond.x1, 0.2);  // starts inside the oxygen's disc, towards the carbon
  EXPECT_GT(bond.x1, 0.2 - R(m, 1));
  EXPECT_EQ(canvas.DrawWidth(), 5);
  EXPECT_EQ(canvas.DrawColour(), kWhite);
}

// Atom 2 (c, at the origin) is drawn before atom 1 (j) at the same depth 0, so the bond starts
// on c's rim in the direction of j; a bond in the screen plane starts right on the rim.
TEST(DrawStructureTest, SlowBondStartsOnTheRimInTheDirectionOfTheNearerAtom) {
  const float s = std::sqrt(0.5F);
  const struct {
    float x, y, ex, ey;
  } cases[] = {{2, 0, 1, 0},   {-2, 0, -1, 0}, {0, 2, 0, 1},
               {0, -2, 0, -1}, {1, 1, s, s},   {-3, -3, -s, -s}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    StructureModel m = OneStep({{"O", c.x, c.y, 0}, {"C", 0, 0, 0}}, {{0, 1}});
    RecordingCanvas canvas;
    DrawStructure(m, WithMode(HiddenLineMode::Slow), canvas);
    ASSERT_EQ(Shape(canvas), "CLC");
    const DrawOp bond = canvas.ops[2];
    const double r = R(m, 1);
    EXPECT_NEAR(bond.x1, r * static_cast<double>(c.ex), 1e-6);
    EXPECT_NEAR(bond.y1, r * static_cast<double>(c.ey), 1e-6);
    EXPECT_EQ(bond.x2, static_cast<double>(c.x));
    EXPECT_EQ(bond.y2, static_cast<double>(c.y));
  }
}

TEST(DrawStructureTest, SlowBondPointingAtTheViewerStartsInsideByTheCosineOfDzOverD) {
  StructureModel m = OneStep({{"C", 0, 0, 0}, {"O", 1, 0, 1}}, {{0, 1}});
  RecordingCanvas canvas;
  DrawStructure(m, WithMode(HiddenLineMode::Slow), canvas);
  ASSERT_EQ(Shape(canvas), "CLC");
  // dz / d = 1 / sqrt 2, and the cosine is taken of that ratio itself.
  EXPECT_NEAR(canvas.ops[2].x1, R(m, 0) * std::cos(1.0 / std::sqrt(2.0)), 1e-6);
  EXPECT_NEAR(canvas.ops[2].y1, 0.0, 1e-6);
}

TEST(DrawStructureTest, EqualDepthsPaintTheHighestNumberFirst) {
  for (HiddenLineMode mode : {HiddenLineMode::Quick, HiddenLineMode::Slow}) {
    StructureModel m =
        OneStep({{"C", 0, 0, 0.3F}, {"O", 1, 0, 0.3F}, {"H", 2, 0, 0.3F}, {"C", 3, 0, -0.2F}});
    RecordingCanvas canvas;
    DrawStructure(m, WithMode(mode), canvas);
    EXPECT_EQ(DiscOrder(canvas, m), (std::vector<std::int32_t>{3, 2, 1, 0}));
  }
}

// Where the 1e-7 nudge takes effect the other atom's depth test fails and the bond is drawn
// once; at a depth of 2 or more the nudge is lost to rounding and both atoms draw it. The
// nudge is the drawing's own: the stored depths stay as they were.
TEST(DrawStructureTest, BondedPairAtEqualDepthInSlow) {
  const struct {
    float depth;
    int lines;
  } cases[] = {{0.5F, 1}, {-0.5F, 1}, {2.5F, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    StructureModel m = OneStep({{"C", 0, 0, c.depth}, {"O", 1, 0, c.depth}}, {{0, 1}});
    RecordingCanvas canvas;
    DrawStructure(m, WithMode(HiddenLineMode::Slow), canvas);
    EXPECT_EQ(DiscOrder(canvas, m), (std::vector<std::int32_t>{1, 0}));
    ASSERT_EQ(canvas.OfKind(Kind::Line).size(), static_cast<std::size_t>(c.lines));
    EXPECT_EQ(Shape(canvas), c.lines == 1 ? "CLC" : "CLCL");
    EXPECT_EQ(canvas.ops[2].x2, 0.0);  // the first bond: from atom 2 to atom 1
    EXPECT_EQ(m.ViewZ, (std::vector<float>{c.depth, c.depth}));
  }
}

TEST(DrawStructureTest, SplitBondHalvesTakeTheColourOfTheirOwnAtom) {
  for (bool oxygenFirst : {true, false}) {
    SCOPED_TRACE(oxygenFirst);
    const AtomSpec oxygen{"O", -1, 0, 0}, carbon{"C", 1, 0, 0};
    StructureModel m =
        oxygenFirst ? OneStep({oxygen, carbon}, {{0, 1}}) : OneStep({carbon, oxygen}, {{0, 1}});
    DisplaySettings settings = WithMode(HiddenLineMode::None);
    settings.splitBonds = true;
    RecordingCanvas canvas;
    DrawStructure(m, settings, canvas);
    const auto lines = canvas.OfKind(Kind::Line);
    ASSERT_EQ(lines.size(), 2U);
    for (const DrawOp& half : lines) {
      // The half that touches x = -1 belongs to the oxygen.
      const bool onOxygenSide = std::min(half.x1, half.x2) < -0.5;
      EXPECT_EQ(half.drawColour, onOxygenSide ? kOxygen : kCarbon);
      EXPECT_EQ(std::abs(half.x1 - half.x2), 1.0);
    }
    EXPECT_EQ(lines[0].x2, 0.0);  // meeting at the midpoint
    EXPECT_EQ(lines[1].x1, 0.0);
    EXPECT_EQ(canvas.DrawColour(), kWhite);
  }
}

TEST(DrawStructureTest, SplitBondInSlowMeetsHalfwayBetweenRimAndNearerCentre) {
  StructureModel m = OneStep({{"C", 0, 0, -1}, {"O", 2, 0, -1 + 1e-3F}}, {{0, 1}});
  DisplaySettings settings = WithMode(HiddenLineMode::Slow);
  settings.splitBonds = true;
  RecordingCanvas canvas;
  DrawStructure(m, settings, canvas);
  ASSERT_EQ(Shape(canvas), "CLLC");
  const DrawOp first = canvas.ops[2], second = canvas.ops[3];
  EXPECT_EQ(first.drawColour, kCarbon);
  EXPECT_EQ(second.drawColour, kOxygen);
  EXPECT_NEAR(first.x1, R(m, 0), 1e-6);
  EXPECT_NEAR(first.x2, (first.x1 + 2.0) / 2.0, 1e-6);
  EXPECT_EQ(second.x1, first.x2);
  EXPECT_EQ(second.x2, 2.0);
}

TEST(DrawStructureTest, LabelsAndChargesSitRightOfTheDiscBelowAndAboveInWhiteOverEverything) {
  StructureModel m = OneStep({{"C", 1, 2, 0, 0.25F}, {"Cl", -1, 0, 0.5F, -0.5F}}, {{0, 1}});
  DisplaySettings settings = WithMode(HiddenLineMode::Quick);
  settings.labelsVisible = true;
  settings.chargesVisible = true;
  // A file without charge fields shows no charges, not a 0 on every atom.
  {
    RecordingCanvas none;
    DrawStructure(m, settings, none);
    EXPECT_EQ(Shape(none), "CCLTT");
  }
  m.ChargeFieldsRead = true;
  RecordingCanvas canvas;
  DrawStructure(m, settings, canvas);

  ASSERT_EQ(Shape(canvas), "CCLTTTT");
  const auto texts = canvas.OfKind(Kind::Text);
  const double r0 = R(m, 0), r1 = R(m, 1);
  const struct {
    std::string text;
    double x, y;
  } want[] = {{"C1", 1 + r0, 2 - r0},
              {"Cl2", -1 + r1, 0 - r1},
              {" .25", 1 + r0, 2 + r0},
              {"-.5", -1 + r1, 0 + r1}};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(texts[k].text, want[k].text);
    EXPECT_DOUBLE_EQ(texts[k].x1, want[k].x);
    EXPECT_DOUBLE_EQ(texts[k].y1, want[k].y);
    EXPECT_EQ(texts[k].drawColour, kWhite);
  }
}

TEST(DrawStructureTest, HiddenAtomsLeaveCentreToCentreBondsInEveryMode) {
  for (HiddenLineMode mode : {HiddenLineMode::None, HiddenLineMode::Quick, HiddenLineMode::Slow}) {
    StructureModel m = OneStep({{"C", 0, 0, 1}, {"O", 2, 0, -1}, {"H", 0, 3, 0}}, {{0, 1}, {0, 2}});
    const std::vector<float> depths = m.ViewZ;
    DisplaySettings settings = WithMode(mode);
    settings.atomsVisible = false;
    RecordingCanvas canvas;
    DrawStructure(m, settings, canvas);
    ASSERT_EQ(Shape(canvas), "LL");
    const auto lines = canvas.OfKind(Kind::Line);
    EXPECT_EQ(lines[0].x2, 2.0);
    EXPECT_EQ(lines[1].y2, 3.0);
    EXPECT_EQ(lines[0].x1, 0.0);
    EXPECT_EQ(lines[0].drawColour, kWhite);
    EXPECT_EQ(m.ViewZ, depths);  // no depth pass, no nudge
  }
}

TEST(DrawStructureTest, HiddenBondsInSlowPaintAtomsBackToFrontOnly) {
  StructureModel m = OneStep({{"C", 0, 0, 1}, {"O", 2, 0, -1}, {"H", 0, 3, 0}}, {{0, 1}, {0, 2}});
  DisplaySettings settings = WithMode(HiddenLineMode::Slow);
  settings.bondsVisible = false;
  RecordingCanvas canvas;
  DrawStructure(m, settings, canvas);
  EXPECT_EQ(Shape(canvas), "CCC");
  EXPECT_EQ(DiscOrder(canvas, m), (std::vector<std::int32_t>{1, 2, 0}));
}

TEST(DrawStructureTest, DrawsTheCurrentStepWithItsOwnBonds) {
  StructureModel m = MakeModel({{{"C", 0, 0, 0}, {"O", 5, 0, 0}}, {{"C", 0, 0, 0}, {"O", 1, 1, 0}}},
                               {{}, {{0, 1}}});
  m.CurrentStep = 1;
  RecordingCanvas canvas;
  DrawStructure(m, WithMode(HiddenLineMode::Quick), canvas);
  ASSERT_EQ(Shape(canvas), "CCL");
  EXPECT_EQ(canvas.OfKind(Kind::Line)[0].x2, 1.0);
  m.CurrentStep = 0;
  DrawStructure(m, WithMode(HiddenLineMode::Quick), canvas);
  EXPECT_EQ(Shape(canvas), "CC");
}

// Depths far outside -10000..20000 (heavy enlarging) are drawn like any other.
TEST(DrawStructureTest, AtomsBeyondTheDepthWindowAreStillDrawnInDepthOrder) {
  for (HiddenLineMode mode : {HiddenLineMode::Quick, HiddenLineMode::Slow}) {
    StructureModel m =
        OneStep({{"C", 0, 0, 30000}, {"O", 1, 0, -20000}, {"H", 2, 0, 0}, {"C", 3, 0, 1e30F}},
                {{0, 1}, {1, 2}});
    RecordingCanvas canvas;
    DrawStructure(m, WithMode(mode), canvas);
    EXPECT_EQ(DiscOrder(canvas, m), (std::vector<std::int32_t>{1, 2, 0, 3}));
    EXPECT_EQ(canvas.OfKind(Kind::Line).size(), 2U);
  }
  // A depth that is not a number (a damaged file) counts as the farthest.
  StructureModel m = OneStep({{"C", 0, 0, 1}, {"O", 1, 0, std::nanf("")}, {"H", 2, 0, -5}});
  RecordingCanvas canvas;
  DrawStructure(m, WithMode(HiddenLineMode::Quick), canvas);
  EXPECT_EQ(DiscOrder(canvas, m), (std::vector<std::int32_t>{1, 2, 0}));
}

// Two bonded atoms on the same spot at a depth where the nudge is lost have no direction
// between them: the bond starts at the centre instead of at a point made of 0 / 0.
TEST(DrawStructureTest, BondOfTwoAtomsOnOneSpotStaysFinite) {
  StructureModel m = OneStep({{"C", 1, 1, 3}, {"O", 1, 1, 3}}, {{0, 1}});
  RecordingCanvas canvas;
  DrawStructure(m, WithMode(HiddenLineMode::Slow), canvas);
  const auto lines = canvas.OfKind(Kind::Line);
  ASSERT_FALSE(lines.empty());
  for (const DrawOp& line : lines) {
    EXPECT_EQ(line.x1, 1.0);
    EXPECT_EQ(line.y1, 1.0);
  }
}

TEST(DrawStructureTest, MonitorHookRunsLastInWhiteAtTheBondWidth) {
  StructureModel m = OneStep({{"C", 0, 0, 0, 0.1F}, {"O", 1, 0, 0}}, {{0, 1}});
  m.ChargeFieldsRead = true;
  DisplaySettings settings;
  settings.chargesVisible = true;
  settings.bondWidth = 3;
  RecordingCanvas canvas;
  CountingMonitorHook monitor;
  DrawStructure(m, settings, canvas, &monitor);
  EXPECT_EQ(monitor.calls, 1);
  EXPECT_EQ(monitor.opsBefore, canvas.ops.size() - 1);  // after atoms, bonds and charges
  EXPECT_EQ(monitor.colour, kWhite);
  EXPECT_EQ(monitor.width, 3);
  EXPECT_EQ(canvas.ops.back().text, "C1(1)");
  EXPECT_EQ(canvas.DrawColour(), kWhite);  // restored after the hook
  EXPECT_EQ(canvas.DrawWidth(), 3);
}

TEST(DrawStructureTest, NothingLoadedOnlyClears) {
  CountingMonitorHook monitor;
  RecordingCanvas canvas;
  StructureModel empty;
  DrawStructure(empty, DisplaySettings{}, canvas, &monitor);
  StructureModel pastTheEnd = OneStep({{"C", 0, 0, 0}});
  pastTheEnd.CurrentStep = 1;
  DrawStructure(pastTheEnd, DisplaySettings{}, canvas, &monitor);
  ASSERT_EQ(canvas.ops.size(), 1U);
  EXPECT_EQ(canvas.ops[0].kind, Kind::Clear);
  EXPECT_EQ(monitor.calls, 0);
  EXPECT_EQ(canvas.DrawColour(), kWhite);
}

// The depth pass done the slow, obvious way: a selection scan per atom for the lowest depth not
// below the last one drawn (highest number among equals), and in Slow mode the bonds of each chosen
// atom to every nearer-or-level neighbour, scanning the row of a dense bond matrix.
void ScanDepthSorted(StructureModel& m, const DisplaySettings& settings, Canvas& canvas) {
  const std::int32_t n = m.AtomCount;
  const std::size_t base = m.Index(0, m.CurrentStep);
  std::vector<std::vector<int>> matrix(static_cast<std::size_t>(n),
                                       std::vector<int>(static_cast<std::size_t>(n), 0));
  for (const BondPair& b : m.Bonds.List(m.CurrentStep)) {
    matrix[static_cast<std::size_t>(b.first)][static_cast<std::size_t>(b.second)] = 1;
    matrix[static_cast<std::size_t>(b.second)][static_cast<std::size_t>(b.first)] = 1;
  }
  float* z = &m.ViewZ[base];
  const float* x = &m.ViewX[base];
  const float* y = &m.ViewY[base];
  auto X = [&](std::int32_t k) { return static_cast<double>(x[k]); };
  auto Y = [&](std::int32_t k) { return static_cast<double>(y[k]); };
  auto Z = [&](std::int32_t k) { return static_cast<double>(z[k]); };
  std::vector<bool> drawn(static_cast<std::size_t>(n), false);
  float p = -10000.0F;
  std::int32_t c = 0;
  for (std::int32_t pass = 0; pass < n; ++pass) {
    float best = 20000.0F;
    for (std::int32_t j = 0; j < n; ++j) {
      if (z[j] <= best && z[j] >= p && !drawn[static_cast<std::size_t>(j)]) {
        best = z[j];
        c = j;
      }
    }
    p = best;
    drawn[static_cast<std::size_t>(c)] = true;
    const Colour colour = m.AtomColour(c, m.CurrentStep);
    canvas.SetDrawColour(colour);
    canvas.SetFillColour(colour);
    canvas.SetDrawWidth(1);
    canvas.Circle(x[c], y[c], m.DrawRadius[base + static_cast<std::size_t>(c)]);
    canvas.SetDrawColour(kWhite);
    if (settings.hiddenLine != HiddenLineMode::Slow || !settings.bondsVisible) continue;
    canvas.SetDrawWidth(settings.bondWidth);
    for (std::int32_t j = 0; j < n; ++j) {
      if (matrix[static_cast<std::size_t>(c)][static_cast<std::size_t>(j)] != 1 || !(z[c] <= z[j]))
        continue;
      const auto dx = static_cast<float>(X(j) - X(c) + 1e-7);
      const auto dy = static_cast<float>(Y(j) - Y(c) + 1e-7);
      const auto dz = static_cast<float>(Z(j) - Z(c) + 1e-7);
      z[j] = static_cast<float>(Z(j) + 1e-7);
      const double r = m.DrawRadius[base + static_cast<std::size_t>(c)];
      const double t = std::atan(static_cast<double>(dy) / static_cast<double>(dx));
      auto ex = static_cast<float>(r * std::cos(t));
      auto ey = static_cast<float>(r * std::sin(t));
      if (dx < 0) {
        ex = -ex;
        ey = -ey;
      }
      const double ddx = X(j) - X(c);
      const double ddy = Y(j) - Y(c);
      const double ddz = Z(j) - Z(c);
      const auto d = static_cast<float>(std::sqrt(ddx * ddx + ddy * ddy + ddz * ddz));
      const double k = std::cos(static_cast<double>(dz) / static_cast<double>(d));
      const auto sx = static_cast<float>(X(c) + static_cast<double>(ex) * k);
      const auto sy = static_cast<float>(Y(c) + static_cast<double>(ey) * k);
      if (settings.splitBonds) {
        const double mx = (static_cast<double>(sx) + X(j)) / 2.0;
        const double my = (static_cast<double>(sy) + Y(j)) / 2.0;
        canvas.SetDrawColour(colour);
        canvas.Line(sx, sy, mx, my);
        canvas.SetDrawColour(m.AtomColour(j, m.CurrentStep));
        canvas.Line(mx, my, x[j], y[j]);
        canvas.SetDrawColour(kWhite);
      } else {
        canvas.Line(sx, sy, x[j], y[j]);
      }
    }
  }
  canvas.SetDrawWidth(settings.bondWidth);
  canvas.SetDrawColour(kWhite);
}

void ExpectSameOps(const RecordingCanvas& got, const RecordingCanvas& want) {
  ASSERT_EQ(Shape(got), Shape(want));
  for (std::size_t k = 0; k < got.ops.size(); ++k) {
    const DrawOp &g = got.ops[k], &w = want.ops[k];
    EXPECT_EQ(g.drawColour, w.drawColour) << k;
    EXPECT_EQ(g.fillColour, w.fillColour) << k;
    EXPECT_EQ(g.width, w.width) << k;
    // Positions to 1e-6: the optimiser may keep an intermediate drawing coordinate in double
    // precision, which moves it by less than a single-precision step.
    for (auto [a, b] : {std::pair{g.x1, w.x1}, {g.y1, w.y1}, {g.x2, w.x2}, {g.y2, w.y2}}) {
      EXPECT_NEAR(a, b, 1e-6) << k;
    }
  }
}

// Random steps with many ties and with depths where the nudge does and does not take effect
// (including a depth one nudge above another, so a nudge can reorder two undrawn atoms): the
// heap order must give exactly the scan's drawing, and leave the stored depths alone.
TEST(DrawDepthSortedTest, MatchesTheSelectionScanOnRandomStepsWithTiesAndNudges) {
  const float nudge = static_cast<float>(1e-7);
  const float depths[] = {0.0F, nudge, 2 * nudge, 0.5F,  std::nextafter(0.5F, 1.0F),
                          1.5F, 2.5F,  -1.0F,     -0.3F, 1e-3F};
  const char* symbols[] = {"C", "O", "H", "N", "S"};
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> pickDepth(0, 9), pickSymbol(0, 4), pickCount(2, 14);
  std::uniform_real_distribution<float> coord(-3.0F, 3.0F), unit(0.0F, 1.0F);
  for (int round = 0; round < 400; ++round) {
    const int n = pickCount(rng);
    std::vector<AtomSpec> atoms;
    for (int a = 0; a < n; ++a) {
      const float z = unit(rng) < 0.8F ? depths[pickDepth(rng)] : coord(rng);
      atoms.push_back({symbols[pickSymbol(rng)], coord(rng), coord(rng), z});
    }
    std::vector<BondPair> bonds;
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        if (unit(rng) < 0.35F) bonds.push_back({i, j});
      }
    }
    DisplaySettings settings =
        WithMode(round % 3 == 0 ? HiddenLineMode::Quick : HiddenLineMode::Slow);
    settings.splitBonds = round % 2 == 0;
    settings.bondWidth = 1 + round % 8;

    const StructureModel ours = OneStep(atoms, bonds);
    StructureModel scan = ours;
    RecordingCanvas ourCanvas, scanCanvas;
    DrawDepthSorted(ours, settings, ourCanvas);
    ScanDepthSorted(scan, settings, scanCanvas);
    SCOPED_TRACE(round);
    ExpectSameOps(ourCanvas, scanCanvas);
    EXPECT_EQ(ours.ViewZ, OneStep(atoms, bonds).ViewZ);
    if (::testing::Test::HasFailure()) break;
  }
}

// What a drawing paints, in order, with no regard to how: an atom at its centre, or a bond
// ending at the centre of its nearer atom.
std::vector<std::string> PaintedSequence(const RecordingCanvas& canvas) {
  std::vector<std::string> out;
  for (const DrawOp& op : canvas.ops) {
    if (op.kind == Kind::Circle || op.kind == Kind::Sphere)
      out.push_back("atom " + std::to_string(op.x1) + " " + std::to_string(op.y1));
    if (op.kind == Kind::Line || op.kind == Kind::Stick)
      out.push_back("bond " + std::to_string(op.x2) + " " + std::to_string(op.y2));
  }
  return out;
}

// Shaded changes only how atoms and bonds look: on the same random steps as above it paints
// the same atoms and bonds in the same order as Slow, so what covers what (and so what a
// click picks) is the same; every stick starts inside its farther atom's disc.
TEST(ShadedDrawingTest, PaintsInSlowsOrderWithSpheresAndSticks) {
  const char* symbols[] = {"C", "O", "H", "N", "S"};
  std::mt19937 rng(20270101);
  std::uniform_int_distribution<int> pickSymbol(0, 4), pickCount(2, 14);
  std::uniform_real_distribution<float> coord(-3.0F, 3.0F), unit(0.0F, 1.0F);
  for (int round = 0; round < 200; ++round) {
    const int n = pickCount(rng);
    std::vector<AtomSpec> atoms;
    for (int a = 0; a < n; ++a)
      atoms.push_back(
          {symbols[pickSymbol(rng)], coord(rng), coord(rng), unit(rng) < 0.3F ? 0.5F : coord(rng)});
    std::vector<BondPair> bonds;
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j)
        if (unit(rng) < 0.35F) bonds.push_back({i, j});
    const StructureModel m = OneStep(atoms, bonds);
    RecordingCanvas slow, shaded;
    DrawStructure(m, WithMode(HiddenLineMode::Slow), slow);
    DrawStructure(m, WithMode(HiddenLineMode::Shaded), shaded);
    SCOPED_TRACE(round);
    EXPECT_EQ(PaintedSequence(shaded), PaintedSequence(slow));
    EXPECT_TRUE(shaded.OfKind(Kind::Circle).empty());
    EXPECT_TRUE(shaded.OfKind(Kind::Line).empty());
    for (const DrawOp& stick : shaded.OfKind(Kind::Stick)) {
      // The farther atom is the one drawn last before the stick; any atom within its radius
      // of the start will do as a check that the stick leaves a disc.
      bool inside = false;
      for (std::int32_t a = 0; a < n; ++a) {
        const double dx = stick.x1 - static_cast<double>(m.ViewX[m.Index(a, 0)]);
        const double dy = stick.y1 - static_cast<double>(m.ViewY[m.Index(a, 0)]);
        inside = inside || std::hypot(dx, dy) <= R(m, a) + 1e-6;
      }
      EXPECT_TRUE(inside) << stick.x1 << " " << stick.y1;
      EXPECT_GT(stick.radius, 0.0);
    }
    EXPECT_EQ(shaded.DrawColour(), kWhite);
    if (::testing::Test::HasFailure()) break;
  }
}

TEST(ShadedDrawingTest, FartherAtomsAreDimmerAndSplitSticksTakeTheirAtomsColours) {
  StructureModel m = OneStep({{"C", 0, 0, 1}, {"O", 0.3F, 0, -1}, {"C", 0.6F, 0, 0}}, {{0, 1}});
  DisplaySettings settings = WithMode(HiddenLineMode::Shaded);
  settings.splitBonds = true;
  RecordingCanvas canvas;
  DrawStructure(m, settings, canvas);
  const auto spheres = canvas.OfKind(Kind::Sphere);
  ASSERT_EQ(spheres.size(), 3U);
  // Farthest first: the oxygen at half its colour, the middle carbon between, the nearest whole.
  EXPECT_EQ(spheres[0].fillColour, MakeColour(120, 0, 0));
  EXPECT_EQ(spheres[2].fillColour, kCarbon);
  EXPECT_LT(RedOf(spheres[1].fillColour), RedOf(kCarbon));
  EXPECT_GT(RedOf(spheres[1].fillColour), RedOf(kCarbon) / 2);
  const auto sticks = canvas.OfKind(Kind::Stick);
  ASSERT_EQ(sticks.size(), 1U);
  EXPECT_EQ(sticks[0].drawColour, MakeColour(120, 0, 0));  // from the far oxygen
  EXPECT_EQ(sticks[0].fillColour, kCarbon);                // to the near carbon
  EXPECT_EQ(Shape(canvas), "") << "no flat primitives";
}

TEST(ShadedDrawingTest, WithAtomsHiddenSticksStillGoFarthestFirstFromCentreToCentre) {
  StructureModel m =
      OneStep({{"C", 0, 0, 1}, {"C", 1, 0, -1}, {"C", 2, 0, 0.5F}}, {{0, 1}, {0, 2}});
  DisplaySettings settings = WithMode(HiddenLineMode::Shaded);
  settings.atomsVisible = false;
  RecordingCanvas canvas;
  DrawStructure(m, settings, canvas);
  const auto sticks = canvas.OfKind(Kind::Stick);
  ASSERT_EQ(sticks.size(), 2U);
  EXPECT_TRUE(canvas.OfKind(Kind::Sphere).empty());
  // The bond from the farthest atom (1, at z -1) first, then the one from atom 2 (z 0.5).
  EXPECT_EQ(sticks[0].x1, 1.0);
  EXPECT_EQ(sticks[0].x2, 0.0);
  EXPECT_EQ(sticks[1].x1, 2.0);
  EXPECT_EQ(sticks[1].x2, 0.0);
}

// Bonds MOPAC gave orders: a partial bond dashed, a double bond two lines side by side, a
// single bond one line, in every drawing mode; the orders written at the bonds with labels.
TEST(RendererBondOrders, BondsAreDrawnByTheirOrder) {
  struct Case {
    float order;
    std::size_t lines;  // primitives between the two atoms
  };
  const Case cases[] = {{0.0F, 1}, {1.0F, 1}, {2.0F, 2}, {3.0F, 3}};
  for (const HiddenLineMode mode :
       {HiddenLineMode::None, HiddenLineMode::Quick, HiddenLineMode::Slow})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "order " << c.order << " mode " << static_cast<int>(mode));
      StructureModel m = MakeModel({{{"C", -2, 0, 0}, {"O", 2, 0, 0}}}, {{{0, 1}}});
      m.BondOrders.Reset(1);
      if (c.order > 0) m.BondOrders.SetStep(0, {{0, 1, c.order}});
      RecordingCanvas canvas;
      canvas.SetCoordinates(-5, 5, 10, -10);
      canvas.SetPixelSize(400, 400);
      DisplaySettings settings;
      settings.hiddenLine = mode;
      DrawStructure(m, settings, canvas, nullptr);
      std::size_t lines = 0;
      for (const DrawOp& op : canvas.ops)
        if (op.kind == Kind::Line) ++lines;
      EXPECT_EQ(lines, c.lines);
    }
  StructureModel partial = MakeModel({{{"C", -2, 0, 0}, {"O", 2, 0, 0}}}, {{{0, 1}}});
  partial.BondOrders.Reset(1);
  partial.BondOrders.SetStep(0, {{0, 1, 0.4F}});
  RecordingCanvas canvas;
  canvas.SetCoordinates(-5, 5, 10, -10);
  canvas.SetPixelSize(400, 400);
  DisplaySettings settings;
  settings.hiddenLine = HiddenLineMode::Quick;
  settings.labelsVisible = true;
  DrawStructure(partial, settings, canvas, nullptr);
  std::size_t dashes = 0;
  std::vector<std::string> texts;
  for (const DrawOp& op : canvas.ops) {
    if (op.kind == Kind::Line) ++dashes;
    if (op.kind == Kind::Text) texts.push_back(op.text);
  }
  EXPECT_GT(dashes, 3U);
  EXPECT_EQ(texts, (std::vector<std::string>{"C1", "O2", "0.40"}));
}

}  // namespace
}  // namespace quorvel
