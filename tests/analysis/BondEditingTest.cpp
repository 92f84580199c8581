// Making and deleting bonds by hand: the checks and the question, the current step or every
// step, the bond list and the neighbours kept in agreement, and the picks afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/AnalysisFixtures.h"
#include "analysis/BondEditing.h"
#include "common/SessionUnderTest.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"

namespace quorvel {
namespace {

using Pairs = std::vector<BondPair>;

Pairs ListOf(const StructureModel& m, std::int32_t step) {
  const auto list = m.Bonds.List(step);
  return {list.begin(), list.end()};
}

// The neighbours must say exactly what the list says.
void ExpectTablesAgree(const StructureModel& m) {
  for (std::int32_t s = 0; s < m.StepCount; ++s)
    for (std::int32_t i = 0; i < m.AtomCount; ++i)
      for (std::int32_t j = 0; j < m.AtomCount; ++j) {
        bool listed = false;
        for (const BondPair& p : m.Bonds.List(s))
          listed = listed || (p.first == i && p.second == j) || (p.first == j && p.second == i);
        EXPECT_EQ(m.Bonds.Bonded(i, j, s), listed) << "step " << s << " atoms " << i << "," << j;
      }
}

class BondEditingTest : public ::testing::Test, public test::SessionUnderTest<> {
 public:  // the case tables call the commands through member pointers
  BondEditingTest() {
    std::vector<test::AtomAt> atoms(5, {"C", 0, 0, 0});
    app.model = test::MakeModel({atoms, atoms, atoms});
    // Atoms 1..5 (0..4 in the tables). Steps 1 and 3 bond 1-2; step 2 does not.
    app.model.Bonds.SetStep(0, {{0, 1}, {1, 2}, {2, 3}});
    app.model.Bonds.SetStep(1, {{1, 2}, {2, 3}});
    app.model.Bonds.SetStep(2, {{0, 1}, {3, 4}});
    app.model.CurrentStep = 1;
  }
  void Pick(std::array<std::int32_t, 4> slots, std::int32_t count = 2) {
    app.picks.PickSlot = slots;
    app.picks.PickCount = count;
  }
  BondEditOutcome Make() {
    return MakeBond(app, ui, [this] { ++redraws; });
  }
  BondEditOutcome Delete() {
    return DeleteBond(app, ui, [this] { ++redraws; });
  }
  std::vector<Pairs> AllLists() const {
    return {ListOf(app.model, 0), ListOf(app.model, 1), ListOf(app.model, 2)};
  }
  void ExpectPicksEmptiedKeeping(std::int32_t slot3, std::int32_t slot4) const {
    EXPECT_EQ(app.picks.PickSlot, (std::array<std::int32_t, 4>{0, 0, slot3, slot4}));
    EXPECT_EQ(app.picks.PickCount, 0);
    EXPECT_EQ(app.picks.MonitorLevel, 0);
    EXPECT_EQ(redraws, 1);
  }

  int redraws = 0;
};

TEST_F(BondEditingTest, ChecksThePicksFirst) {
  struct Case {
    std::array<std::int32_t, 4> slots;
    const char* message;
  };
  const Case cases[] = {
      {{1, 2, 3, 0}, kOnlyTwoAtomsMessage},
      {{1, 2, 3, 4}, kOnlyTwoAtomsMessage},  // what a running monitor holds
      {{1, 0, 0, 0}, kTwoAtomsNeededMessage},
      {{0, 2, 0, 0}, kTwoAtomsNeededMessage},
      {{1, 0, 3, 0}, kTwoAtomsNeededMessage},
      {{0, 0, 0, 0}, kTwoAtomsNeededMessage},
  };
  const std::vector<Pairs> before = AllLists();
  for (auto command : {&BondEditingTest::Make, &BondEditingTest::Delete}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::PrintToString(c.slots));
      dialogs.messages.clear();
      Pick(c.slots);
      EXPECT_EQ((this->*command)(), BondEditOutcome::Refused);
      ASSERT_EQ(dialogs.messages.size(), 1U);  // no question follows
      EXPECT_EQ(dialogs.messages[0].text, c.message);
      EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
      EXPECT_EQ(app.picks.PickSlot, c.slots);
    }
  }
  EXPECT_EQ(AllLists(), before);
  EXPECT_EQ(redraws, 0);
  EXPECT_EQ(busy.begins, 0);
}

TEST_F(BondEditingTest, AsksWithNoAsTheDefaultAndCancelChangesNothing) {
  const std::vector<Pairs> before = AllLists();
  for (auto [command, question] : {std::pair{&BondEditingTest::Make, kAddBondQuestion},
                                   std::pair{&BondEditingTest::Delete, kDeleteBondQuestion}}) {
    SCOPED_TRACE(question);
    dialogs.messages.clear();
    Pick({1, 2, 0, 0});
    dialogs.answers.push_back(Answer::Cancel);
    EXPECT_EQ((this->*command)(), BondEditOutcome::Cancelled);
    ASSERT_EQ(dialogs.messages.size(), 1U);
    EXPECT_EQ(dialogs.messages[0].text, question);
    EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(dialogs.messages[0].defaultButton, Answer::No);
    EXPECT_EQ(app.picks.PickSlot, (std::array<std::int32_t, 4>{1, 2, 0, 0}));
    EXPECT_EQ(app.picks.PickCount, 2);
  }
  EXPECT_EQ(AllLists(), before);
  EXPECT_EQ(redraws, 0);
}

TEST_F(BondEditingTest, MakeOnTheCurrentStepAppendsOnlyThere) {
  Pick({2, 1, 0, 4});  // slot 4 holds an atom of an earlier cycle
  dialogs.answers.push_back(Answer::No);
  EXPECT_EQ(Make(), BondEditOutcome::Done);
  EXPECT_EQ(ListOf(app.model, 1), (Pairs{{1, 2}, {2, 3}, {0, 1}}));
  EXPECT_EQ(ListOf(app.model, 0), (Pairs{{0, 1}, {1, 2}, {2, 3}}));
  EXPECT_EQ(ListOf(app.model, 2), (Pairs{{0, 1}, {3, 4}}));
  EXPECT_TRUE(app.model.Bonds.Bonded(0, 1, 1));
  EXPECT_TRUE(app.model.Bonds.Bonded(1, 0, 1));
  ExpectTablesAgree(app.model);
  ExpectPicksEmptiedKeeping(0, 4);
  EXPECT_EQ(busy.begins, 1);
  EXPECT_EQ(busy.depth, 0);
}

TEST_F(BondEditingTest, MakingABondThatExistsChangesNothingButThePicks) {
  for (Answer scope : {Answer::No, Answer::Yes}) {
    SCOPED_TRACE(scope == Answer::Yes ? "all steps" : "current step");
    redraws = 0;
    Pick({3, 2, 0, 0});  // atoms 2-3 are bonded in steps 1 and 2; step 2 is on screen
    app.model.Bonds.Add(1, 2, 2);
    const std::vector<Pairs> before = AllLists();
    dialogs.answers.push_back(scope);
    EXPECT_EQ(Make(), BondEditOutcome::Done);
    EXPECT_EQ(AllLists(), before);
    ExpectPicksEmptiedKeeping(0, 0);
  }
}

TEST_F(BondEditingTest, MakeOnAllStepsFillsTheStepsThatLackIt) {
  Pick({1, 2, 0, 0});
  dialogs.answers.push_back(Answer::Yes);
  EXPECT_EQ(Make(), BondEditOutcome::Done);
  EXPECT_EQ(AllLists(), (std::vector<Pairs>{
                            {{0, 1}, {1, 2}, {2, 3}}, {{1, 2}, {2, 3}, {0, 1}}, {{0, 1}, {3, 4}}}));
  ExpectTablesAgree(app.model);
  ExpectPicksEmptiedKeeping(0, 0);
}

TEST_F(BondEditingTest, DeleteOnTheCurrentStepKeepsTheOrderOfTheRest) {
  app.model.CurrentStep = 0;
  Pick({3, 2, 0, 0});  // the middle entry 2-3 of step 1, picked in the other order
  dialogs.answers.push_back(Answer::No);
  EXPECT_EQ(Delete(), BondEditOutcome::Done);
  EXPECT_EQ(ListOf(app.model, 0), (Pairs{{0, 1}, {2, 3}}));
  EXPECT_EQ(ListOf(app.model, 1), (Pairs{{1, 2}, {2, 3}}));
  EXPECT_FALSE(app.model.Bonds.Bonded(2, 1, 0));
  ExpectTablesAgree(app.model);
  ExpectPicksEmptiedKeeping(0, 0);
}

TEST_F(BondEditingTest, DeletingAMissingBondOnTheCurrentStepSaysSoAndKeepsThePicks) {
  Pick({1, 2, 0, 0});  // step 2 has no 1-2 bond
  dialogs.answers.push_back(Answer::No);
  const std::vector<Pairs> before = AllLists();
  EXPECT_EQ(Delete(), BondEditOutcome::NoSuchBond);
  ASSERT_EQ(dialogs.messages.size(), 2U);
  EXPECT_EQ(dialogs.messages[1].text, kNoSuchBondMessage);
  EXPECT_EQ(dialogs.messages[1].icon, MessageIcon::Exclamation);
  EXPECT_EQ(AllLists(), before);
  EXPECT_EQ(app.picks.PickSlot, (std::array<std::int32_t, 4>{1, 2, 0, 0}));
  EXPECT_EQ(app.picks.PickCount, 2);
  EXPECT_EQ(redraws, 0);
  EXPECT_EQ(busy.depth, 0);
}

TEST_F(BondEditingTest, DeleteOnAllStepsRemovesItWhereverItIs) {
  Pick({2, 1, 0, 0});
  dialogs.answers.push_back(Answer::Yes);
  EXPECT_EQ(Delete(), BondEditOutcome::Done);
  EXPECT_EQ(dialogs.messages.size(), 1U);  // steps without it are passed over silently
  EXPECT_EQ(AllLists(), (std::vector<Pairs>{{{1, 2}, {2, 3}}, {{1, 2}, {2, 3}}, {{3, 4}}}));
  ExpectTablesAgree(app.model);
  ExpectPicksEmptiedKeeping(0, 0);
}

TEST_F(BondEditingTest, AStepMayHoldMoreThanTwoHundredAndFiftyBonds) {
  std::vector<test::AtomAt> atoms(30, {"C", 0, 0, 0});
  app.model = test::MakeModel({atoms});
  Pairs full;
  for (std::int32_t i = 0; i < 30 && full.size() < 260; ++i)
    for (std::int32_t j = i + 1; j < 30 && full.size() < 260; ++j) full.push_back({i, j});
  app.model.Bonds.SetStep(0, full);
  Pick({30, 29, 0, 0});
  dialogs.answers.push_back(Answer::No);
  EXPECT_EQ(Make(), BondEditOutcome::Done);
  ASSERT_EQ(app.model.BondCount(0), 261);
  EXPECT_EQ(app.model.Bonds.List(0).back(), (BondPair{28, 29}));
  EXPECT_TRUE(app.model.Bonds.Bonded(29, 28, 0));
}

}  // namespace
}  // namespace quorvel
