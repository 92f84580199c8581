// The monitor file: its two forms against rows worked out by hand, the energy field, and
// writing it (an empty name, too few picks, a path that cannot be created, success).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "analysis/AnalysisFixtures.h"
#include "analysis/MonitorFile.h"
#include "common/SessionUnderTest.h"
#include "model/LoadTestSupport.h"
#include "platform/Files.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "viewer/ViewTransform.h"

namespace quorvel {
namespace {

using test::AtomAt;
using test::MakeModel;
using test::Picked;

constexpr AtomAt kFar{"N", 9, 9, 9};

// Six atoms; atoms 5, 2, 6 and 1 are monitored. Step 1: distances sqrt 2, 1.5, 1, two right
// angles, dihedral -45. Step 2: atom 1 on the 2-3 axis
// (2-3-4 straight, dihedral "Linear"). Step 3: the mirror image of step 1, and a charge too
// wide for its column.
StructureModel ThreeSteps() {
  StructureModel m = MakeModel({
      {{"H", 0, 1, -1.5F, 1.5F},
       {"C", 0, 0, 0, 0.1F},
       kFar,
       kFar,
       {"C", 1, 1, 0, -0.25F},
       {"O", 0, 0, -1.5F, 0}},
      {{"H", 0, 0, -3}, {"C", 0, 0, 0}, kFar, kFar, {"Xx", 1, 1, 0}, {"O", 0, 0, -1.5F}},
      {{"H", 0, 1, -1.5F},
       {"C", 0, 0, 0, 123456.5F},
       kFar,
       kFar,
       {"C", -1, 1, 0},
       {"O", 0, 0, -1.5F}},
  });
  m.StepTitle = {"FINAL HEAT OF FORMATION =       -12.34567 KCAL", "Step two",
                 "FINAL HEAT OF FORMATION =      1234.5     KCAL"};
  return m;
}

constexpr const char* kFourAtomFile =
    "At1 = C 5   At2 = C 2   At3 = O 6   At4 = H 1 \r\n"
    "Step No. At1-At2 At2-At3 At3-At4 At1-At2-At3 At2-At3-At4 At1-At2-At3-At4 Energy Ch.(At1) "
    "Ch.(At2) Ch.(At3) Ch.(At4)\r\n"
    "1        1.414   1.500   1.000   90.000      90.000      -45.000         -12.346         "
    "-.250    .100     .000     1.500    \r\n"
    "2        1.414   1.500   1.500   90.000      180.000     Linear          Not available   "
    ".000     .000     .000     .000     \r\n"
    "3        1.414   1.500   1.000   90.000      90.000      45.000          1234.500        "
    ".000     123456.500.000     .000     \r\n";

constexpr const char* kThreeAtomFile =
    "At1 = C 5   At2 = C 2   At3 = O 6 \r\n"
    "Step No. At1-At2 At2-At3 At1-At2-At3 Energy Ch.(At1) Ch.(At2) Ch.(At3)\r\n"
    "1        1.414   1.500   90.000      -12.346         -.250    .100     .000     \r\n"
    "2        1.414   1.500   90.000      Not available   .000     .000     .000     \r\n"
    "3        1.414   1.500   90.000      1234.500        .000     123456.500.000     \r\n";

constexpr const char* kTwoAtomFile =
    "At1 = C 5   At2 = C 2 \r\n"
    "Step No. At1-At2 Energy Ch.(At1) Ch.(At2)\r\n"
    "1        1.414   -12.346         -.250    .100     \r\n"
    "2        1.414   Not available   .000     .000     \r\n"
    "3        1.414   1234.500        .000     123456.500\r\n";

TEST(MonitorFileText, TwoAtomFormIsTheDistanceAlone) {
  EXPECT_EQ(MonitorFileText(ThreeSteps(), Picked({5, 2})), kTwoAtomFile);
}

TEST(MonitorFileText, FourAtomForm) {
  StructureModel m = ThreeSteps();
  EXPECT_EQ(MonitorFileText(m, Picked({5, 2, 6, 1})), kFourAtomFile);
  // Another step on screen and an enlarged view write the same file: the symbols come from
  // step 1 and the distances are divided by the scale.
  m.CurrentStep = 1;
  ScaleView(m, 1.25F);
  EXPECT_EQ(MonitorFileText(m, Picked({5, 2, 6, 1})), kFourAtomFile);
}

TEST(MonitorFileText, ThreeAtomFormUnlessTheLevelIsFour) {
  const StructureModel m = ThreeSteps();
  EXPECT_EQ(MonitorFileText(m, Picked({5, 2, 6})), kThreeAtomFile);
  // A new cycle begun under a running monitor leaves level 0 with all four slots filled.
  PickState p = Picked({5, 2, 6, 1});
  p.MonitorLevel = 0;
  p.PickCount = 1;
  EXPECT_EQ(MonitorFileText(m, p), kThreeAtomFile);
}

TEST(MonitorFileText, TheDihedralColumnUsesTheFilesWiderThreshold) {
  // Atom 4 lies 0.02 off the 2-3 axis: a number in the window, "Linear" in the file.
  const StructureModel m =
      MakeModel({{{"C", 0, 1, 0}, {"C", 0, 0, 0}, {"C", 0, 0, -1.5F}, {"C", 0.02F, 0, -3}}});
  const std::string row = MonitorFileRow(m, Picked({1, 2, 3, 4}), 0);
  EXPECT_EQ(row.substr(9 + 3 * 8 + 2 * 12, 16), "Linear          ");
}

TEST(MonitorFileText, AnAngleAtTwoAtomsInOnePlaceIsUndefinedNotNaN) {
  test::LoadRun run(QUORVEL_TEST_DATA "/coincident_pair.xyz");
  ASSERT_TRUE(run.Run().loaded);
  const std::string text = MonitorFileText(run.Model(), Picked({1, 2, 3}));
  EXPECT_EQ(text.find("NaN"), std::string::npos) << text;
  EXPECT_EQ(MonitorFileRow(run.Model(), Picked({1, 2, 3}), 0).substr(0, 9 + 2 * 8 + 12),
            "1        .000    .960    Undefined   ");
}

TEST(MonitorEnergyField, CharactersTwentySixToFortyTwo) {
  struct Case {
    const char* title;
    const char* field;
  };
  const Case cases[] = {
      {"FINAL HEAT OF FORMATION =       -12.34567 KCAL", "-12.346"},
      {"", "Not available"},
      {"shorter than twenty-six", "Not available"},
      {"exactly twenty-five chars", "Not available"},
      {"FINAL HEAT OF FORMATION =         0.00000 KCAL", "Not available"},
      {"FINAL HEAT OF FORMATION = no energy here", "Not available"},
      {"0123456789012345678901234.5", ".500"},
      // Only 17 characters are read: the digits from character 43 on are not part of it.
      {"0123456789012345678901234                12345", "1.000"},
      {"FINAL HEAT OF FORMATION =    1.5D2", "150.000"},
      // Other producers' energies are written in kcal/mol; a vibration title has none.
      {" energy: -5.070544446462 gnorm: 0.000036630887 xtb: 6.5.1", "-3181.815"},
      {"Frequency of vibration =  1742.64 (1/cm)", "Not available"},
      // An inserted step's energy was interpolated, not computed.
      {"FINAL HEAT OF FORMATION =       -15.00000 KCAL (interpolated)", "Not available"},
      // An energy no number holds, as read or in kcal/mol.
      {"energy=1e999", "Not available"},
      {"energy=1e308", "Not available"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(MonitorEnergyField(c.title), c.field);
  }
}

TEST(MonitorFilePath, JoinsUnlessTheNameIsAbsolute) {
  EXPECT_EQ(MonitorFilePath("/data/runs", "mon.txt"), JoinPath("/data/runs", "mon.txt"));
  EXPECT_EQ(MonitorFilePath("/data/runs/", "mon.txt"), "/data/runs/mon.txt");
  EXPECT_EQ(MonitorFilePath("/data/runs", "sub/mon.txt"), "/data/runs/sub/mon.txt");
  EXPECT_EQ(MonitorFilePath("/data/runs", "/tmp/mon.txt"), "/tmp/mon.txt");
}

class CreateMonitorFileTest : public ::testing::Test, public test::SessionUnderTest<> {
 protected:
  CreateMonitorFileTest() {
    app.model = ThreeSteps();
    app.picks = Picked({5, 2, 6, 1});
  }
  std::string Written(const std::string& path) const { return ReadWholeFile(path).bytes; }

  test::TempDir dir;
};

TEST_F(CreateMonitorFileTest, WritesReplacesAndReportsTheFullPath) {
  const std::string path = JoinPath(dir.Path(), "mon.txt");
  dir.Write("mon.txt", "an older file that is longer than nothing\r\n");
  EXPECT_EQ(CreateMonitorFile(app, dir.Path(), "mon.txt", ui), MonitorFileOutcome::Written);
  EXPECT_EQ(Written(path), kFourAtomFile);
  ASSERT_EQ(dialogs.messages.size(), 1U);
  EXPECT_EQ(dialogs.messages[0].text, "All finished. " + path + " created.");
  EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(busy.begins, 1);
  EXPECT_EQ(busy.depth, 0);
}

TEST_F(CreateMonitorFileTest, EmptyNameDoesNothing) {
  EXPECT_EQ(CreateMonitorFile(app, dir.Path(), "", ui), MonitorFileOutcome::NoName);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(CreateMonitorFileTest, FewerThanTwoAtomsIsRefused) {
  // What "E&xit" of the monitor window leaves behind while this window stays open, and a
  // pick cycle begun anew with the monitor off.
  PickState one = Picked({5, 2});
  one.MonitorLevel = 0;
  one.PickCount = 1;
  for (const PickState& picks : {PickState{}, Picked({5}), one}) {
    dialogs.messages.clear();
    app.picks = picks;
    EXPECT_EQ(CreateMonitorFile(app, dir.Path(), "mon.txt", ui), MonitorFileOutcome::TooFewAtoms);
    ASSERT_EQ(dialogs.messages.size(), 1U);
    EXPECT_EQ(dialogs.messages[0].text, kMonitorFileTooFewAtoms);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(CreateMonitorFileTest, APathThatCannotBeCreatedIsReported) {
  const std::string missing = JoinPath(dir.Path(), "missing/mon.txt");
  EXPECT_EQ(CreateMonitorFile(app, dir.Path(), "missing/mon.txt", ui), MonitorFileOutcome::Failed);
  ASSERT_EQ(dialogs.messages.size(), 1U);
  EXPECT_EQ(dialogs.messages[0].text, "The monitor file \"" + missing +
                                          "\" cannot be written: its directory does not exist.");
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(busy.depth, 0);

  // A directory of that name is never replaced.
  const std::string taken = JoinPath(dir.Path(), "taken");
  std::filesystem::create_directory(taken);
  dialogs.messages.clear();
  EXPECT_EQ(CreateMonitorFile(app, dir.Path(), "taken", ui), MonitorFileOutcome::Failed);
  ASSERT_EQ(dialogs.messages.size(), 1U);
  EXPECT_EQ(dialogs.messages[0].text,
            "The monitor file \"" + taken + "\" cannot be written: it is a folder.");
  EXPECT_TRUE(std::filesystem::is_directory(taken));
}

}  // namespace
}  // namespace quorvel
