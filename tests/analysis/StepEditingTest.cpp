// Inserting interpolated steps and removing steps: the temporary file, the reload, the step
// shown afterwards, the refusals, and what a failed write leaves behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "EditingTestSupport.h"
#include "analysis/StepEditing.h"
#include "analysis/XyzOutput.h"
#include "model/StepEnergy.h"
#include "platform/WorkFolder.h"

namespace quorvel {
namespace {

using test::Atom;
using test::Block;
using test::EnergyTitle;
using test::FileSizeLimit;
using test::ReadText;
using test::Session;

std::vector<std::string> Titles(const StructureModel& m) { return m.StepTitle; }

// Three steps of H moving along x from 0 to 4 and back to -4, with C fixed at -4 so the
// viewing box is centred on the origin and view coordinates equal the file's.
std::string MovingHydrogen() {
  return Block(EnergyTitle("one", "      -10.00000"), {Atom("H", 0, 0, 0), Atom("C", -4, 0, 0)}) +
         Block(EnergyTitle("two", "      -30.00000"), {Atom("H", 4, 0, 0), Atom("C", -4, 0, 0)}) +
         Block(EnergyTitle("three", "        5.00000"), {Atom("H", -4, 0, 0), Atom("C", -4, 0, 0)});
}

// `steps` steps titled "step 1", "step 2", ...
std::string Numbered(int steps) {
  std::string text;
  for (int s = 1; s <= steps; ++s)
    text += Block("step " + std::to_string(s), {Atom("C", s, 0, 0), Atom("O", -s, 1, 0)});
  return text;
}

TEST(InsertSteps, OneStepIsTheMidpointWithTheMeanEnergy) {
  Session s(MovingHydrogen());
  s.app.picks.MonitorActive = true;
  s.dialogs.promptAnswers = {"1"};
  InsertSteps(s.context);

  ASSERT_EQ(s.dialogs.prompts.size(), 1U);
  EXPECT_EQ(s.dialogs.prompts[0].prompt, "Enter the number of steps to insert");
  EXPECT_EQ(s.dialogs.prompts[0].title, "Insert step(s)");
  EXPECT_EQ(s.dialogs.prompts[0].defaultText, "1");
  EXPECT_TRUE(s.dialogs.messages.empty());

  // The monitor is switched off before the reload empties the picks.
  EXPECT_EQ(s.viewer.log,
            (std::vector<std::string>{"EndMonitoring", "Load " + s.TempFile(), "ShowStep 1"}));
  EXPECT_EQ(s.app.CurrentFile, s.TempFile());
  const StructureModel& m = s.Model();
  ASSERT_EQ(m.StepCount, 4);
  EXPECT_EQ(m.StepTitle[1], test::InsertedTitle("one", "       -20.00000"));
  EXPECT_EQ(m.StepTitle[1].substr(25, 16), "       -20.00000");
  EXPECT_FLOAT_EQ(m.FileX[m.Index(0, 1)], 2.0F);
  EXPECT_FLOAT_EQ(m.FileX[m.Index(1, 1)], -4.0F);
  EXPECT_EQ(m.SymbolText(0, 1), "H");
  EXPECT_EQ(m.CurrentStep, 1);
  EXPECT_EQ(s.busy.depth, 0);
}

TEST(InsertSteps, StepsDivideCoordinatesAndEnergiesEvenly) {
  Session s(MovingHydrogen());
  s.dialogs.promptAnswers = {"3"};
  InsertSteps(s.context);

  const StructureModel& m = s.Model();
  ASSERT_EQ(m.StepCount, 6);
  const float expectedX[] = {0, 1, 2, 3, 4, -4};
  for (std::int32_t step = 0; step < 6; ++step)
    EXPECT_FLOAT_EQ(m.FileX[m.Index(0, step)], expectedX[step]) << step;
  EXPECT_EQ(Titles(m), (std::vector<std::string>{EnergyTitle("one", "      -10.00000"),
                                                 test::InsertedTitle("one", "       -15.00000"),
                                                 test::InsertedTitle("one", "       -20.00000"),
                                                 test::InsertedTitle("one", "       -25.00000"),
                                                 EnergyTitle("two", "      -30.00000"),
                                                 EnergyTitle("three", "        5.00000")}));
}

TEST(InsertSteps, FromALaterStepAfterTurningWritesTheTurnedView) {
  Session s(MovingHydrogen());
  // Reflect x so that the written coordinates show they come from the view, not the file.
  for (float& x : s.app.model.ViewX) x = -x;
  s.app.model.CurrentStep = 1;
  s.dialogs.promptAnswers = {"1"};
  InsertSteps(s.context);
  const StructureModel& m = s.Model();
  ASSERT_EQ(m.StepCount, 4);
  EXPECT_FLOAT_EQ(m.FileX[m.Index(0, 2)], 0.0F);  // between -4 and 4
  EXPECT_FLOAT_EQ(m.FileX[m.Index(1, 2)], 4.0F);
  EXPECT_EQ(ReadStepEnergy(m.StepTitle[2]), (StepEnergy{-12.5, EnergyUnit::KcalPerMol, true}));
  EXPECT_EQ(s.viewer.log.back(), "ShowStep 2");
}

TEST(InsertSteps, AnswersThatAreNotACountDoNothing) {
  for (const char* answer : {"", "0", "0.99", "-3", "abc", " ", ".5e0"}) {
    Session s(MovingHydrogen());
    s.dialogs.promptAnswers = {answer};
    InsertSteps(s.context);
    EXPECT_TRUE(s.dialogs.messages.empty()) << answer;
    EXPECT_TRUE(s.viewer.log.empty()) << answer;
    EXPECT_FALSE(FileExists(s.TempFile())) << answer;
    EXPECT_EQ(s.busy.begins, 0) << answer;
  }
}

TEST(InsertSteps, FractionsAreDroppedDownwards) {
  Session s(MovingHydrogen());
  s.dialogs.promptAnswers = {"2.9 steps"};
  InsertSteps(s.context);
  EXPECT_EQ(s.Model().StepCount, 5);
}

TEST(InsertSteps, ACountTooLargeForTheSequenceIsRefusedWithAMessage) {
  for (const char* answer : {"1e10", "2147483646", "1e400"}) {
    Session s(MovingHydrogen());
    s.dialogs.promptAnswers = {answer};
    InsertSteps(s.context);
    // Three steps loaded: at most 2147483647 - 3 more fit.
    EXPECT_EQ(s.dialogs.Texts(),
              std::vector<std::string>{"The number of steps must be from 1 to 2147483644."})
        << answer;
    EXPECT_TRUE(s.viewer.log.empty()) << answer;
    EXPECT_EQ(s.Model().StepCount, 3) << answer;
  }
}

TEST(InsertSteps, AtTheFinalStepIsRefusedAndNothingIsWritten) {
  Session s(MovingHydrogen());
  s.app.model.CurrentStep = 2;
  s.dialogs.promptAnswers = {"2"};
  InsertSteps(s.context);
  EXPECT_EQ(s.dialogs.Texts(),
            std::vector<std::string>{"Insertion is not possible past final point"});
  EXPECT_TRUE(s.viewer.log.empty());
  EXPECT_FALSE(FileExists(s.TempFile()));
  EXPECT_EQ(s.Model().StepCount, 3);
  EXPECT_EQ(s.busy.begins, 1);
  EXPECT_EQ(s.busy.depth, 0);
}

TEST(InsertSteps, AFailedWriteKeepsTheOldTemporaryFileAndTheLoadedStructure) {
  Session s(MovingHydrogen());
  s.dialogs.promptAnswers = {"1"};
  InsertSteps(s.context);  // qvx_temp.xyz is now the file on screen
  ASSERT_EQ(s.app.CurrentFile, s.TempFile());
  const std::string before = ReadText(s.TempFile());
  s.viewer.log.clear();

  s.dialogs.promptAnswers = {"1"};
  {
    const FileSizeLimit limit(64);
    InsertSteps(s.context);
  }
  ASSERT_EQ(s.dialogs.messages.size(), 1U);
  EXPECT_EQ(s.dialogs.messages[0].text, "The temporary file \"" + s.TempFile() +
                                            "\" cannot be written: File too large (error 27).");
  EXPECT_EQ(ReadText(s.TempFile()), before);
  EXPECT_TRUE(s.viewer.log.empty());
  EXPECT_EQ(s.Model().StepCount, 4);
  EXPECT_EQ(s.busy.depth, 0);
}

TEST(InsertSteps, AWorkDirectoryThatCannotBeWrittenFallsBackToATemporaryOne) {
  Session s(MovingHydrogen());
  s.context.workDirectory = JoinPath(s.dir.Path(), "no such directory");
  s.dialogs.promptAnswers = {"1"};
  InsertSteps(s.context);
  const std::string expected = JoinPath(FallbackWorkDirectory(), "qvx_temp.xyz");
  EXPECT_EQ(s.app.CurrentFile, expected);
  EXPECT_TRUE(s.dialogs.messages.empty());
  EXPECT_EQ(s.Model().StepCount, 4);
  RemoveFile(expected);
  RemoveFallbackDirectoryIfEmpty();
}

// The work file goes to the program's own folder: a file of the same name where the user
// works is never touched.
TEST(InsertSteps, TheWorkFileStaysOutOfTheUsersFolder) {
  Session s(MovingHydrogen());
  s.context.workDirectory.clear();
  const std::string users = s.dir.Write("qvx_temp.xyz", "the user's own\r\n");
  const std::string old = CurrentDirectory();
  ASSERT_EQ(::chdir(s.dir.Path().c_str()), 0);
  s.dialogs.promptAnswers = {"1"};
  InsertSteps(s.context);
  ASSERT_EQ(::chdir(old.c_str()), 0);
  EXPECT_EQ(s.app.CurrentFile, WorkFilePath("qvx_temp.xyz"));
  EXPECT_EQ(s.Model().StepCount, 4);
  EXPECT_EQ(ReadText(users), "the user's own\r\n");
  EXPECT_EQ(s.dir.Names(), (std::vector<std::string>{"input.xyz", "qvx_temp.xyz"}));
}

TEST(RemoveSteps, RemovesTheBlockFromTheStepOnScreen) {
  struct Case {
    std::int32_t current;  // 0-based
    const char* answer;
    std::vector<std::string> titles;  // after the removal
    std::int32_t shown;
  } cases[] = {
      {4, "5", {"step 1", "step 2", "step 3", "step 4", "step 10"}, 3},
      {0, "9", {"step 10"}, 0},
      {0,
       "2",
       {"step 3", "step 4", "step 5", "step 6", "step 7", "step 8", "step 9", "step 10"},
       0},
      {8,
       "1.7",
       {"step 1", "step 2", "step 3", "step 4", "step 5", "step 6", "step 7", "step 8", "step 10"},
       7},
  };
  for (const Case& c : cases) {
    Session s(Numbered(10));
    s.app.model.CurrentStep = c.current;
    s.dialogs.promptAnswers = {c.answer};
    RemoveSteps(s.context);
    ASSERT_EQ(s.dialogs.prompts.size(), 1U);
    EXPECT_EQ(s.dialogs.prompts[0].prompt, "Enter the number of steps to remove");
    EXPECT_EQ(s.dialogs.prompts[0].title, "Remove step(s)");
    EXPECT_EQ(s.dialogs.prompts[0].defaultText, "1");
    EXPECT_TRUE(s.dialogs.messages.empty());
    EXPECT_EQ(Titles(s.Model()), c.titles) << c.current << " " << c.answer;
    EXPECT_EQ(s.viewer.log, (std::vector<std::string>{"EndMonitoring", "Load " + s.TempFile(),
                                                      "ShowStep " + std::to_string(c.shown)}));
  }
}

// The work file carries the charges when the file had them, so the reload keeps them and a
// later save writes them into the user's file.
TEST(InsertSteps, ChargesOutliveInsertionsAndRemovals) {
  const std::string input = Block("a", {"H 0 0 0 .1", "C -4 0 0 -.1"}) +
                            Block("b", {"H 4 0 0 .3", "C -4 0 0 -.3"}) +
                            Block("c", {"H 2 0 0 .5", "C -4 0 0 -.5"});
  auto charges = [](const StructureModel& m) {
    std::vector<float> q;
    for (std::int32_t st = 0; st < m.StepCount; ++st) q.push_back(m.AtomCharge[m.Index(0, st)]);
    return q;
  };
  Session s(input);
  s.dialogs.promptAnswers = {"3"};
  InsertSteps(s.context);
  ASSERT_EQ(s.Model().StepCount, 6);
  EXPECT_TRUE(s.Model().ChargeFieldsRead);
  const std::vector<float> inserted = charges(s.Model());
  const std::vector<float> expected = {.1F, .15F, .2F, .25F, .3F, .5F};
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_FLOAT_EQ(inserted[k], expected[k]) << k;
  EXPECT_FLOAT_EQ(s.Model().AtomCharge[s.Model().Index(1, 2)], -.2F);

  s.app.model.CurrentStep = 1;
  s.dialogs.promptAnswers = {"4"};
  RemoveSteps(s.context);
  EXPECT_EQ(charges(s.Model()), (std::vector<float>{.1F, .5F}));
  EXPECT_EQ(s.Model().AtomCharge[s.Model().Index(1, 1)], -.5F);

  // A file without charges still gives work files without a charge column.
  Session plain(MovingHydrogen());
  plain.dialogs.promptAnswers = {"1"};
  InsertSteps(plain.context);
  EXPECT_FALSE(plain.Model().ChargeFieldsRead);
  EXPECT_EQ(test::Lines(ReadText(plain.TempFile()))[2],
            "H              0             0             0 ");
}

TEST(RemoveSteps, ABlockReachingTheFinalStepIsRefused) {
  struct Case {
    std::int32_t current;
    const char* answer;
    const char* message;
  } cases[] = {
      {4, "6", "There are not enough steps to delete 6 steps."},
      {0, "10", "There are not enough steps to delete 10 steps."},
      {9, "1", "There are not enough steps to delete 1 steps."},
      {0, "3000000000", "The number of steps must be from 1 to 2147483647."},
  };
  for (const Case& c : cases) {
    Session s(Numbered(10));
    s.app.model.CurrentStep = c.current;
    s.dialogs.promptAnswers = {c.answer};
    RemoveSteps(s.context);
    EXPECT_EQ(s.dialogs.Texts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(s.viewer.log.empty());
    EXPECT_FALSE(FileExists(s.TempFile()));
    EXPECT_EQ(s.Model().StepCount, 10);
  }
}

}  // namespace
}  // namespace quorvel
