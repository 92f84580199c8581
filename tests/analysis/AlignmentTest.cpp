// Aligning every step on two or three picked atoms: the frame each step ends in,
// the band rule for the third atom, the progress texts, the two failures and what they leave.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "EditingTestSupport.h"
#include "analysis/Alignment.h"

namespace quorvel {
namespace {

using test::Atom;
using test::Block;
using test::Session;

// cos and sin of a quarter turn.
constexpr double kC = 0;
constexpr double kS = 1;

struct Point {
  double x, y, z;
};

Point FileAt(const StructureModel& m, std::int32_t atom, std::int32_t step) {
  const std::size_t i = m.Index(atom, step);
  return {m.FileX[i], m.FileY[i], m.FileZ[i]};
}

void ExpectNear(const Point& p, const Point& q, double tolerance, const std::string& what) {
  EXPECT_NEAR(p.x, q.x, tolerance) << what;
  EXPECT_NEAR(p.y, q.y, tolerance) << what;
  EXPECT_NEAR(p.z, q.z, tolerance) << what;
}

// One rigid four-atom molecule in two placements. In step 1 A-B runs along +y, in step 2
// along +z from A = (1, 1, 1). Seen from A with A-B on +z, both are B (0, 0, 3), C (2, 0, 0)
// and D (0, -5, 0).
const std::string kTwoPlacements =
    Block("one", {Atom("C", 0, 0, 0), Atom("N", 0, 3, 0), Atom("O", 2, 0, 0), Atom("H", 0, 0, 5)}) +
    Block("two", {Atom("C", 1, 1, 1), Atom("N", 1, 1, 4), Atom("O", 3, 1, 1), Atom("H", 1, -4, 1)});

TEST(AlignStructures, TwoAtomsPutAAtTheOriginAndBOnThePositiveZAxis) {
  Session s(kTwoPlacements);
  s.app.picks.PickSlot = {1, 2, 0, 0};
  s.app.picks.PickCount = 2;
  s.app.model.CurrentStep = 1;
  AlignStructures(s.context);

  EXPECT_TRUE(s.dialogs.messages.empty());
  EXPECT_EQ(s.app.CurrentFile, s.TempFile());
  // The viewer's timers are held throughout, so nothing turns the view half way.
  EXPECT_EQ(s.viewer.log,
            (std::vector<std::string>{"HoldTimers", "EndMonitoring", "Load " + s.TempFile(),
                                      "ShowStep 1", "ReleaseTimers"}));
  const StructureModel& m = s.Model();
  ASSERT_EQ(m.StepCount, 2);
  for (std::int32_t step = 0; step < 2; ++step) {
    const std::string at = "step " + std::to_string(step + 1);
    ExpectNear(FileAt(m, 0, step), {0, 0, 0}, 1e-6, at + " A");
    ExpectNear(FileAt(m, 1, step), {0, 0, 3}, 1e-6, at + " B");
    ExpectNear(FileAt(m, 2, step), {2, 0, 0}, 1e-6, at + " C");
    ExpectNear(FileAt(m, 3, step), {0, -5, 0}, 1e-6, at + " D");
  }
  EXPECT_EQ(m.StepTitle, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(s.app.picks.PickCount, 0);
  EXPECT_EQ(s.busy.depth, 0);
  EXPECT_FALSE(s.progress.Visible());
}

TEST(AlignStructures, ChargesComeThroughTheReload) {
  Session s(Block("one", {"C 0 0 0 -.5", "N 0 3 0 .5"}) +
            Block("two", {"C 1 1 1 -.25", "N 1 1 4 .25"}));
  s.app.picks.PickSlot = {1, 2, 0, 0};
  s.app.picks.PickCount = 2;
  AlignStructures(s.context);
  ASSERT_EQ(s.app.CurrentFile, s.TempFile());
  EXPECT_TRUE(s.Model().ChargeFieldsRead);
  EXPECT_EQ(s.Model().AtomCharge, (std::vector<float>{-.5F, .5F, -.25F, .25F}));
}

TEST(AlignStructures, BOnTheXAxisSeenFromAIsTurnedOntoZ) {
  // A bond along x (common in hand-built files) has no m-n component: it takes a quarter
  // turn about y instead of the general turn, in either direction.
  Session s(Block("plus", {Atom("C", 1, 0, 0), Atom("C", 3, 0, 0), Atom("H", 1, 1, 0)}) +
            Block("minus", {Atom("C", 1, 0, 0), Atom("C", -2, 0, 0), Atom("H", 1, 0, 1)}));
  s.app.picks.PickSlot = {1, 2, 0, 0};
  AlignStructures(s.context);
  ASSERT_TRUE(s.dialogs.messages.empty());
  const StructureModel& m = s.Model();
  ExpectNear(FileAt(m, 0, 0), {0, 0, 0}, 1e-6, "step 1 A");
  ExpectNear(FileAt(m, 1, 0), {0, 0, 2}, 1e-6, "step 1 B");
  ExpectNear(FileAt(m, 2, 0), {0, 1, 0}, 1e-6, "step 1 H");
  ExpectNear(FileAt(m, 0, 1), {0, 0, 0}, 1e-6, "step 2 A");
  ExpectNear(FileAt(m, 1, 1), {0, 0, 3}, 1e-6, "step 2 B");
  // A turn, not a mirror: a quarter turn about y takes +z to +x.
  ExpectNear(FileAt(m, 2, 1), {1, 0, 0}, 1e-6, "step 2 H");
}

TEST(AlignStructures, ThreeAtomsLieInTheScreenPlaneWithBOnXAndCAbove) {
  Session s(kTwoPlacements);
  // After a cycle of four, two new picks fill picked 1 and 2; slot 3 keeps its old atom,
  // which becomes C.
  s.app.picks.PickSlot = {1, 2, 3, 4};
  s.app.picks.PickCount = 2;
  s.app.picks.MonitorLevel = 4;
  s.app.picks.MonitorActive = true;
  AlignStructures(s.context);

  ASSERT_TRUE(s.dialogs.messages.empty());
  EXPECT_EQ(s.viewer.log[1], "EndMonitoring");
  const StructureModel& m = s.Model();
  for (std::int32_t step = 0; step < 2; ++step) {
    const std::string at = "step " + std::to_string(step + 1);
    // C starts on +x (inside the band), so it is turned by a quarter turn; then the whole
    // step is turned a quarter about y. B lies on the x axis, not 2E-3 off it.
    ExpectNear(FileAt(m, 0, step), {0, 0, 0}, 1e-6, at + " A");
    ExpectNear(FileAt(m, 1, step), {3 * kS, 0, 3 * kC}, 1e-6, at + " B");
    ExpectNear(FileAt(m, 2, step), {2 * kC * kC, 2 * kS, -2 * kC * kS}, 1e-6, at + " C");
    ExpectNear(FileAt(m, 3, step), {5 * kS * kC, -5 * kC, -5 * kS * kS}, 1e-6, at + " D");
    EXPECT_GT(FileAt(m, 1, step).x, 2.99);
    EXPECT_GT(FileAt(m, 2, step).y, 1.99);
  }
}

TEST(AlignStructures, AThirdAtomInTheBandWithNegativeXTakesOnlyTheNegativeQuarterTurn) {
  // A-B already on +z; C at x = -2 with |y| inside the 0.0001 band.
  Session s(Block("t", {Atom("C", 0, 0, 0), Atom("N", 0, 0, 3), Atom("O", -2, 0.00005, 0)}));
  s.app.picks.PickSlot = {1, 2, 3, 0};
  AlignStructures(s.context);
  ASSERT_TRUE(s.dialogs.messages.empty());
  const Point c = FileAt(s.Model(), 2, 0);
  // Turned by -pi/2: x = -2 cos + y sin = 0.00005; an arctangent turn would have left x at 0.
  // The quarter turn about y then moves that x into z.
  EXPECT_NEAR(c.y, 2.0, 1e-6);
  EXPECT_NEAR(c.z, -0.00005, 2e-6);
  EXPECT_NEAR(c.x, 0, 1e-9);
}

TEST(AlignStructures, ShowsItsProgressEveryTwentiethStep) {
  std::string text;
  for (int step = 1; step <= 40; ++step)
    text += Block("s", {Atom("C", 0, 0, 0), Atom("N", 0, 1 + step * 0.01, 0), Atom("O", 1, 1, 1)});
  Session s(text);
  s.app.picks.PickSlot = {1, 2, 3, 0};
  AlignStructures(s.context);
  ASSERT_TRUE(s.dialogs.messages.empty());
  const std::vector<std::string> expected = {
      "Aligning structures",
      "Aligning first and second atoms in step 20",
      "Aligning first and second atoms in step 40",
      "Aligning third atom in step 20",
      "Aligning third atom in step 40",
      "Moving structure in step 20",
      "Moving structure in step 40",
      "Writing structure number 20 to temporary file.",
      "Writing structure number 40 to temporary file.",
  };
  ASSERT_GE(s.progress.texts.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(s.progress.texts.begin(),
                                     s.progress.texts.begin() + static_cast<long>(expected.size())),
            expected);
  EXPECT_EQ(s.Model().StepCount, 40);
}

TEST(AlignStructures, FewerThanTwoPicksAsksForThemAndRedraws) {
  for (const auto& picked :
       {std::array<std::int32_t, 4>{0, 0, 0, 0}, std::array<std::int32_t, 4>{2, 0, 3, 0},
        std::array<std::int32_t, 4>{0, 2, 0, 0}}) {
    Session s(kTwoPlacements);
    s.app.picks.PickSlot = picked;
    const std::vector<float> before = s.Model().ViewX;
    AlignStructures(s.context);
    EXPECT_EQ(s.dialogs.Texts(),
              std::vector<std::string>{"Please select two atoms defining the vector you wish to "
                                       "view along and optionally a third for alignment of the "
                                       "planes containing these three atoms."});
    EXPECT_EQ(s.viewer.redraws, 1);
    EXPECT_TRUE(s.viewer.log.empty());
    EXPECT_EQ(s.Model().ViewX, before);
    EXPECT_EQ(s.busy.begins, 0);
  }
}

TEST(AlignStructures, AStopLeavesEarlierStepsTurnedAndWritesNothing) {
  struct Case {
    const char* name;
    std::string steps;
    std::array<std::int32_t, 4> picked;
    const char* message;
  } cases[] = {
      {"B on A in step 2",
       Block("a", {Atom("C", 0, 0, 0), Atom("N", 0, 2, 0), Atom("O", 1, 1, 1)}) +
           Block("b", {Atom("C", 1, 1, 1), Atom("N", 1, 1, 1), Atom("O", 0, 0, 0)}),
       {1, 2, 3, 0},
       "QUORVEL has trapped a divide by zero error. It is unable to complete this operation."},
      {"C in line with A and B in step 2",
       Block("a", {Atom("C", 0, 0, 0), Atom("N", 0, 2, 0), Atom("O", 1, 1, 1)}) +
           Block("b", {Atom("C", 0, 0, 0), Atom("N", 0, 0, 2), Atom("O", 0, 0, -1)}),
       {1, 2, 3, 0},
       "An error has occurred, the second and third atoms are superimposed"},
  };
  for (const Case& c : cases) {
    Session s(c.steps);
    s.app.picks.PickSlot = c.picked;
    AlignStructures(s.context);
    EXPECT_EQ(s.dialogs.Texts(), std::vector<std::string>{c.message}) << c.name;
    EXPECT_EQ(s.viewer.log, (std::vector<std::string>{"HoldTimers", "ReleaseTimers"})) << c.name;
    EXPECT_FALSE(FileExists(s.TempFile())) << c.name;
    EXPECT_FALSE(s.progress.Visible()) << c.name;
    EXPECT_EQ(s.busy.depth, 0) << c.name;
    const StructureModel& m = s.Model();
    // Every step is translated to A; step 1 is turned (its B now on +z).
    for (std::int32_t step = 0; step < 2; ++step) {
      const std::size_t a = m.Index(0, step);
      EXPECT_EQ(m.ViewX[a], 0.0F) << c.name;
      EXPECT_EQ(m.ViewY[a], 0.0F) << c.name;
      EXPECT_EQ(m.ViewZ[a], 0.0F) << c.name;
    }
    const std::size_t b = m.Index(1, 0);
    EXPECT_NEAR(m.ViewZ[b], 2.0F, 1e-6F) << c.name;
    EXPECT_NEAR(m.ViewY[b], 0.0F, 1e-6F) << c.name;
  }
}

}  // namespace
}  // namespace quorvel
