// Picking atoms: the nearest-atom hit test, the pick cycle and its slot rules, and the pick
// labels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analysis/AnalysisFixtures.h"
#include "analysis/Picking.h"
#include "platform/doubles/RecordingCanvas.h"

namespace quorvel {
namespace {

using test::MakeModel;

// Atoms 1..4 on the corners of a unit square, atom 5 at atom 1's x and y but nearer the
// viewer, atom 6 far out.
StructureModel Square() {
  return MakeModel({{{"C", 0, 0, 0},
                     {"H", 1, 0, 0},
                     {"O", 1, 1, 0},
                     {"N", 0, 1, 0},
                     {"S", 0, 0, 5},
                     {"Cl", 40, 40, 0}}});
}

TEST(NearestAtom, NearestInTheScreenPlane) {
  const StructureModel m = Square();
  struct Case {
    const char* what;
    double x, y;
    std::int32_t atom;  // 0-based
  };
  const Case cases[] = {
      {"on an atom", 1, 1, 2},
      {"near one", 0.9, 0.2, 1},
      {"far from every atom", -500, -3, 0},
      {"far out beyond the last", 1e6, 1e6, 5},
      // Atoms 1 and 5 differ only in depth: the lower index wins, whatever is in front.
      {"same x and y", 0.01, 0.01, 0},
      // Equally near atoms 1 and 2 (and 5): the lowest index.
      {"tie", 0.5, 0, 0},
      {"tie of 3 and 4", 0.5, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NearestAtom(m, c.x, c.y), c.atom);
  }
}

TEST(NearestAtom, NoStepOrNoUsablePosition) {
  EXPECT_EQ(NearestAtom(StructureModel{}, 0, 0), -1);
  StructureModel m = Square();
  m.CurrentStep = 1;  // beyond the one step
  EXPECT_EQ(NearestAtom(m, 0, 0), -1);

  StructureModel lost = MakeModel({{{"C", 0, 0, 0}}});
  lost.ViewX[0] = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(NearestAtom(lost, 0, 0), -1);
  PickState picks;
  EXPECT_FALSE(RecordPick(picks, lost, 0, 0).accepted);
  EXPECT_EQ(picks.PickCount, 0);
}

TEST(PickCycle, SlotsCountAndLevelPressByPress) {
  const StructureModel m = Square();
  PickState p;
  struct Press {
    double x, y;
    bool accepted;
    int pickNumber;
    std::array<std::int32_t, 4> slots;
    std::int32_t count, level;
  };
  // Corners: atom 1 (0,0), 2 (1,0), 3 (1,1), 4 (0,1).
  const Press presses[] = {
      {0, 0, true, 1, {1, 0, 0, 0}, 1, 0},
      {0.1, 0, false, 0, {1, 0, 0, 0}, 1, 0},  // atom 1 again: ignored, slot 2 stays empty
      {1, 0, true, 2, {1, 2, 0, 0}, 2, 2},     // two atoms: a distance to monitor
      {1, 1, true, 3, {1, 2, 3, 0}, 3, 3},
      {1, 0.9, false, 0, {1, 2, 3, 0}, 3, 3},  // atom 3 again
      {0, 1, true, 4, {1, 2, 3, 4}, 0, 4},     // the cycle is complete
  };
  for (std::size_t i = 0; i < std::size(presses); ++i) {
    SCOPED_TRACE(i);
    const Press& want = presses[i];
    EXPECT_FALSE(StartNewCycleIfComplete(p));
    const PickResult r = RecordPick(p, m, want.x, want.y);
    EXPECT_EQ(r.accepted, want.accepted);
    EXPECT_EQ(r.pickNumber, want.pickNumber);
    EXPECT_EQ(p.PickSlot, want.slots);
    EXPECT_EQ(p.PickCount, want.count);
    EXPECT_EQ(p.MonitorLevel, want.level);
  }

  // The next press starts a new cycle: level 0, slot 1 overwritten, the old atoms stay in
  // slots 2..4 until they are picked over.
  EXPECT_TRUE(StartNewCycleIfComplete(p));
  EXPECT_EQ(p.MonitorLevel, 0);
  const PickResult fifth = RecordPick(p, m, 1, 1);
  EXPECT_TRUE(fifth.accepted);
  EXPECT_EQ(fifth.pickNumber, 1);
  EXPECT_EQ(p.PickSlot, (std::array<std::int32_t, 4>{3, 2, 3, 4}));
  EXPECT_EQ(p.PickCount, 1);
  // Only lower slots of this cycle count as repeats: atom 2, still in slot 2, is accepted.
  EXPECT_TRUE(RecordPick(p, m, 1, 0).accepted);
  EXPECT_EQ(p.PickSlot, (std::array<std::int32_t, 4>{3, 2, 3, 4}));
  EXPECT_EQ(p.PickCount, 2);
  EXPECT_EQ(p.MonitorLevel, 2);
}

TEST(PickLabels, TextIsSymbolNumberAndPick) {
  std::vector<test::AtomAt> atoms(12, {"H", 0, 0, 0});
  atoms[11] = {"C", 5, 5, 0};
  const StructureModel m = MakeModel({atoms});
  EXPECT_EQ(PickLabelText(m, 11, 3), "C12(3)");
  EXPECT_EQ(PickLabelText(m, 0, 1), "H1(1)");
}

std::vector<std::string> Texts(const RecordingCanvas& canvas) {
  std::vector<std::string> out;
  for (const DrawOp& op : canvas.OfKind(DrawOp::Kind::Text)) out.push_back(op.text);
  return out;
}

TEST(PickLabels, WhichSlotsAreLabelledAndWhere) {
  StructureModel m = Square();
  m.DrawRadius[2] = 0.25F;
  struct Case {
    const char* what;
    std::array<std::int32_t, 4> slots;
    std::int32_t count, level;
    bool on;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"off, two picks", {3, 1, 0, 0}, 2, 0, false, {"O3(1)", "C1(2)"}},
      {"off, three picks", {3, 1, 2, 0}, 3, 3, false, {"O3(1)", "C1(2)", "H2(3)"}},
      // A complete cycle of four leaves PickCount 0: with the monitor off nothing is labelled.
      {"off, cycle of four", {3, 1, 2, 4}, 0, 4, false, {}},
      {"on, two", {3, 1, 2, 4}, 2, 2, true, {"O3(1)", "C1(2)"}},
      {"on, three", {3, 1, 2, 4}, 3, 3, true, {"O3(1)", "C1(2)", "H2(3)"}},
      {"on, four", {3, 1, 2, 4}, 0, 4, true, {"O3(1)", "C1(2)", "H2(3)", "N4(4)"}},
      {"empty slots passed over", {0, 0, 0, 0}, 2, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PickState p;
    p.PickSlot = c.slots;
    p.PickCount = c.count;
    p.MonitorLevel = c.level;
    p.MonitorActive = c.on;
    RecordingCanvas canvas;
    canvas.SetDrawColour(kWhite);
    DrawPickLabels(canvas, m, p);
    EXPECT_EQ(Texts(canvas), c.labels);
  }

  RecordingCanvas canvas;
  DrawPickLabel(canvas, m, 2, 1);
  ASSERT_EQ(canvas.ops.size(), 1U);
  // Top left corner at (ViewX + r, ViewY + r) of the atom.
  EXPECT_DOUBLE_EQ(canvas.ops[0].x1, 1.25);
  EXPECT_DOUBLE_EQ(canvas.ops[0].y1, 1.25);
}

}  // namespace
}  // namespace quorvel
