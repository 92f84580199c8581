// Undo and redo of the edits, and the question before unsaved edits are lost: the history's
// own rules (what it keeps, how far back, which sequence is the saved one), a chain of every
// kind of edit undone back to the bytes of a save and redone to the exact edited sequence,
// and the three answers to "Save the changes to NAME before closing?".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditingTestSupport.h"
#include "analysis/Alignment.h"
#include "analysis/BondEditing.h"
#include "analysis/EditHistory.h"
#include "analysis/SaveXyz.h"
#include "analysis/StepEditing.h"
#include "analysis/UndoEditing.h"
#include "analysis/XyzOutput.h"

namespace quorvel {
namespace {

using test::Atom;
using test::Block;
using test::EnergyTitle;
using test::ReadText;
using test::Session;

// Everything an edit may change, compared exactly.
void ExpectSameSequence(const StructureModel& actual, const StructureModel& expected) {
  // The counts must match before anything else is compared, because the loop at the end asks both
  // models for the bonds of the same steps.
  ASSERT_EQ(actual.StepCount, expected.StepCount);
  ASSERT_EQ(actual.AtomCount, expected.AtomCount);
  // The step on screen belongs to the state, so an undo must also return to where the user was.
  EXPECT_EQ(actual.CurrentStep, expected.CurrentStep);
  EXPECT_EQ(actual.StepTitle, expected.StepTitle);
  EXPECT_EQ(actual.StepAtomCount, expected.StepAtomCount);
  EXPECT_EQ(actual.AtomSymbol, expected.AtomSymbol);
  EXPECT_EQ(actual.FileX, expected.FileX);
  EXPECT_EQ(actual.FileY, expected.FileY);
  EXPECT_EQ(actual.FileZ, expected.FileZ);
  EXPECT_EQ(actual.ViewX, expected.ViewX);
  EXPECT_EQ(actual.ViewY, expected.ViewY);
  EXPECT_EQ(actual.ViewZ, expected.ViewZ);
  EXPECT_EQ(actual.AtomCharge, expected.AtomCharge);
  EXPECT_EQ(actual.ScaleFactor, expected.ScaleFactor);
  for (std::int32_t s = 0; s < actual.StepCount; ++s) {
    // The four-iterator form of std::equal also compares lengths, so a missing or an extra bond
    // fails. The order within a step's list counts too.
    const auto a = actual.Bonds.List(s), e = expected.Bonds.List(s);
    EXPECT_TRUE(std::equal(a.begin(), a.end(), e.begin(), e.end())) << "bonds of step " << s;
  }
}

// A model of two atoms and `steps` steps whose first x is `mark`, so states can be told
// apart.
AppState Marked(float mark, std::int32_t steps = 3) {
  // Built in memory with no file behind it, which is enough for tests that use the history alone.
  AppState app;
  app.model.Resize(2, steps);
  app.model.StepTitle.assign(static_cast<std::size_t>(steps), "t");
  app.model.StepAtomCount.assign(static_cast<std::size_t>(steps), 2);
  app.model.FileX[0] = mark;
  return app;
}

// An edit is recorded in two halves: KeepSequence takes the state before the change, and Record
// files it together with the state after. Undo and Redo then write the neighbouring state into the
// app passed to them and report what kind of change it was.
TEST(EditHistory, UndoAndRedoWalkTheSequencesAndANewEditDropsTheRedos) {
  EditHistory history;
  AppState app = Marked(1);
  for (float next : {2.0F, 3.0F}) {
    EditHistory::Before before = history.KeepSequence(app);
    ASSERT_TRUE(before.Kept());
    app = Marked(next);
    // The kept state is moved in, so `before` is used up and each edit needs a fresh one.
    history.Record(std::move(before), app);
  }
  EXPECT_EQ(history.Undo(app), EditHistory::Change::Sequence);
  EXPECT_EQ(app.model.FileX[0], 2.0F);
  EXPECT_EQ(history.Undo(app), EditHistory::Change::Sequence);
  EXPECT_EQ(app.model.FileX[0], 1.0F);
  EXPECT_EQ(history.Undo(app), EditHistory::Change::None) << "nothing before the first edit";
  EXPECT_EQ(history.Redo(app), EditHistory::Change::Sequence);
  EXPECT_EQ(app.model.FileX[0], 2.0F);

  // The app stands at 2 here with 3 still waiting to be redone; recording 9 must discard that 3,
  // while undo still leads back to 2.
  EditHistory::Before before = history.KeepSequence(app);
  app = Marked(9);
  history.Record(std::move(before), app);
  EXPECT_FALSE(history.CanRedo()) << "the undone 3 is gone after a new edit";
  EXPECT_EQ(history.Undo(app), EditHistory::Change::Sequence);
  EXPECT_EQ(app.model.FileX[0], 2.0F);
}

TEST(EditHistory, BeyondItsLimitTheOldestGoFirstButTheNewestStays) {
  const AppState probe = Marked(0, 100);
  EditHistory measure;
  // Nothing changed between the two halves, yet a sequence edit is kept all the same; a bond edit
  // without changes is not.
  measure.Record(measure.KeepSequence(probe), probe);
  const std::size_t one = measure.Bytes();
  // The product is 5600 bytes, a lower bound showing that the tables themselves are counted and
  // not just the objects that hold them.
  ASSERT_GT(one, 100U * 2U * 4U * 7U) << "a kept sequence counts its tables";

  // Room for two and a half sequences, so a third one has to push out the oldest.
  EditHistory history(2 * one + one / 2);
  AppState app = Marked(1, 100);
  for (float next : {2.0F, 3.0F, 4.0F, 5.0F}) {
    EditHistory::Before before = history.KeepSequence(app);
    app = Marked(next, 100);
    history.Record(std::move(before), app);
  }
  // Four edits kept the states 1, 2, 3 and 4. The limit drops 1 and 2, so undoing from 5 gives 4,
  // then 3, and stops.
  EXPECT_EQ(history.UndoSteps(), 2U);
  EXPECT_LE(history.Bytes(), 2 * one + one / 2);
  history.Undo(app);
  history.Undo(app);
  EXPECT_EQ(app.model.FileX[0], 3.0F) << "the two newest edits are kept";
  EXPECT_FALSE(history.CanUndo());

  // A limit below one sequence still keeps the newest edit.
  EditHistory tight(1);
  AppState small = Marked(1);
  // One byte is less than any sequence needs, so this entry stays only because the newest is
  // exempt from the limit.
  tight.Record(tight.KeepSequence(small), Marked(2));
  EXPECT_TRUE(tight.CanUndo());
}

TEST(EditHistory, ABondEditKeepsOnlyTheStepsItChanged) {
  EditHistory history;
  AppState app = Marked(1, 4);
  // This bond exists before the edit, so the edit below can both add one, on step 0, and remove
  // one, on step 2.
  app.model.Bonds.Add(0, 1, 2);

  EditHistory::Before unchanged = history.KeepBonds(app);
  history.Record(std::move(unchanged), app);
  EXPECT_FALSE(history.CanUndo()) << "an edit that changed nothing is not kept";

  EditHistory::Before before = history.KeepBonds(app);
  app.model.Bonds.Add(0, 1, 0);
  app.model.Bonds.Remove(0, 1, 2);
  history.Record(std::move(before), app);
  EXPECT_LT(history.Bytes(), 1000U) << "no whole sequence is kept for a bond edit";
  // The result tells the caller that only bonds were touched, not the sequence.
  EXPECT_EQ(history.Undo(app), EditHistory::Change::Bonds);
  EXPECT_FALSE(app.model.Bonds.Bonded(0, 1, 0));
  EXPECT_TRUE(app.model.Bonds.Bonded(0, 1, 2));
  EXPECT_EQ(history.Redo(app), EditHistory::Change::Bonds);
  EXPECT_TRUE(app.model.Bonds.Bonded(0, 1, 0));
  EXPECT_FALSE(app.model.Bonds.Bonded(0, 1, 2));

  // Bonds kept for steps the model no longer has cannot be put back: nothing is left.
  history.Undo(app);
  history.Redo(app);
  // The edit waiting to be undone holds bonds for steps 0 and 2, but this model has step 0 only.
  // Undo must refuse and drop the entry, not write past the last step.
  app = Marked(1, 1);
  EXPECT_EQ(history.Undo(app), EditHistory::Change::None);
  EXPECT_FALSE(history.CanUndo());
}

TEST(EditHistory, KnowsWhenTheSequenceOnScreenIsTheSavedOne) {
  EditHistory history;
  AppState app = Marked(1);
  EXPECT_TRUE(history.AtSaved()) << "as loaded";
  // Recording is enough to leave the saved state, even though the two sequences are equal.
  history.Record(history.KeepSequence(app), app);
  EXPECT_FALSE(history.AtSaved());
  // The saved mark moves to the sequence after the edit, so the loaded one now counts as unsaved
  // when undo reaches it, and redo returns to the mark.
  history.MarkSaved();
  history.Undo(app);
  EXPECT_FALSE(history.AtSaved()) << "the loaded sequence is no longer the file's";
  history.Redo(app);
  EXPECT_TRUE(history.AtSaved());
  // Bond edits are no part of the file: the sequence stays the saved one.
  EditHistory::Before before = history.KeepBonds(app);
  app.model.Bonds.Add(0, 1, 1);
  history.Record(std::move(before), app);
  EXPECT_TRUE(history.AtSaved());
}

// Three steps with charges and energies, as the converter writes them.
std::string Path() {
  // Four steps with a different charge in each, so inserting two gives six and a step restored in
  // the wrong place would differ.
  return Block(EnergyTitle("one", "      -10.00000"), {"C 0 0 0 -.25", "O 1.2 0 0 .25"}) +
         Block(EnergyTitle("two", "      -30.00000"), {"C 0 0 0 -.3", "O 1.3 .1 0 .3"}) +
         Block(EnergyTitle("three", "        5.00000"), {"C 0 0 0 -.35", "O 1.4 .2 .1 .35"}) +
         Block(EnergyTitle("four", "        7.00000"), {"C 0 .1 0 -.4", "O 1.5 .3 .2 .4"});
}

// A Session whose context records into a history of its own. Edits made through that context can
// therefore be undone, and the history lives as long as the session that points to it.
struct UndoSession : Session {
  EditHistory history;
  UndoSession() : Session(Path()) { context.history = &history; }
  // Atom numbers count from 1 here, while Bonds counts from 0: Pick(1, 2) selects the pair that
  // Bonded(0, 1, step) asks about.
  void Pick(std::int32_t a, std::int32_t b) {
    app.picks.PickSlot = {a, b, 0, 0};
    app.picks.PickCount = 2;
  }
};

TEST(UndoEdit, AChainOfEveryEditUndoneGivesBackTheBytesOfTheSaveAndRedoneTheEdits) {
  UndoSession s;
  const std::string saved = s.dir.File("saved.xyz");
  s.dialogs.promptAnswers = {saved};
  SaveXyzAs(s.context);
  // Follows the save so that the history and the unsaved state both take the present sequence as
  // the file's.
  NoteSaved(s.context);
  const std::string savedBytes = ReadText(saved);
  ASSERT_FALSE(savedBytes.empty());
  // Copied before the first edit; four undos must lead back to exactly this.
  const StructureModel original = s.app.model;

  // Insert 2 after step 1, delete the bond of the two atoms on every step, remove 1 at step
  // 3, align.
  s.app.model.CurrentStep = 0;
  s.dialogs.promptAnswers = {"2"};
  InsertSteps(s.context);
  ASSERT_EQ(s.app.model.StepCount, 6);
  s.Pick(1, 2);
  ASSERT_TRUE(s.app.model.Bonds.Bonded(0, 1, 0));
  // Answers the question asked before the bond is deleted.
  s.dialogs.answers = {Answer::Yes};
  EXPECT_EQ(DeleteBondInViewer(s.context), BondEditOutcome::Done);
  // Index 2 is step 3, the second of the two inserted steps; removing it leaves 6 - 1 = 5.
  s.app.model.CurrentStep = 2;
  s.dialogs.promptAnswers = {"1"};
  RemoveSteps(s.context);
  ASSERT_EQ(s.app.model.StepCount, 5);
  // Picked again because a removal reloads the sequence, and a reload empties the picks.
  s.Pick(1, 2);
  AlignStructures(s.context);
  // One entry for each of the four edits, the bond edit included, so four undos use up the
  // history.
  ASSERT_EQ(s.history.UndoSteps(), 4U);
  const StructureModel edited = s.app.model;
  EXPECT_TRUE(HasUnsavedEdits(s.app));

  for (int k = 0; k < 4; ++k) UndoEdit(s.context);
  EXPECT_FALSE(s.history.CanUndo());
  ExpectSameSequence(s.app.model, original);
  EXPECT_FALSE(HasUnsavedEdits(s.app)) << "back to the sequence that was saved";
  // Back at the saved sequence the program works on the user's file again, not on the work file
  // the edits were loaded from.
  EXPECT_EQ(s.app.CurrentFile, saved);
  EXPECT_EQ(s.viewer.shownFileName, saved);
  // Earlier messages, such as the question about the bond, would hide whether this save reports
  // one.
  s.dialogs.messages.clear();
  SaveXyzFile(s.context);
  EXPECT_TRUE(s.dialogs.messages.empty());
  // Equal bytes show that nothing was lost or rounded on the way through the edits and back.
  EXPECT_EQ(ReadText(saved), savedBytes);

  for (int k = 0; k < 4; ++k) RedoEdit(s.context);
  ExpectSameSequence(s.app.model, edited);
  EXPECT_TRUE(HasUnsavedEdits(s.app));
  // The title keeps naming the user's file, though CurrentFile is the work file at this point.
  EXPECT_EQ(s.viewer.shownFileName, saved + " (unsaved edits)");
  // The work file holds the sequence on screen, so a reset shows what the redo gave.
  EXPECT_EQ(ReadText(s.app.CurrentFile), SequenceText(s.app.model));
}

TEST(UndoEdit, UndoingPastASaveMarksTheEditsUnsavedAgainAndKeepsTheSaveTarget) {
  UndoSession s;
  const std::string user = s.app.CurrentFile;
  s.dialogs.promptAnswers = {"1"};
  InsertSteps(s.context);
  const std::string other = s.dir.File("other.xyz");
  s.dialogs.promptAnswers = {other};
  SaveXyzAs(s.context);
  NoteSaved(s.context);
  ASSERT_FALSE(HasUnsavedEdits(s.app));

  // Undo goes back to the four steps as loaded. They differ from the five in other.xyz, so they
  // count as unsaved even though they came from the input file.
  UndoEdit(s.context);
  EXPECT_EQ(s.app.model.StepCount, 4);
  EXPECT_TRUE(HasUnsavedEdits(s.app));
  EXPECT_EQ(s.app.edited.userFile, other) << "the file saved to last stays the target";
  // Working on the input file again could make a later save look as if it belonged there, so the
  // restored steps go through the work file instead.
  EXPECT_NE(s.app.CurrentFile, user);
  EXPECT_EQ(ReadText(s.app.CurrentFile), SequenceText(s.app.model));
  RedoEdit(s.context);
  EXPECT_FALSE(HasUnsavedEdits(s.app));
  EXPECT_EQ(s.app.CurrentFile, other);
}

TEST(MayCloseWithEdits, TheThreeAnswers) {
  struct Case {
    const char* what;
    Answer answer;
    std::string saveName;  // typed into the save prompt; empty: cancelled
    bool mayClose;
    bool saved;
  };
  const Case cases[] = {
      {"Save", Answer::Save, "kept.xyz", true, true},
      {"Save, then the name is cancelled", Answer::Save, "", false, false},
      {"Discard", Answer::Discard, "", true, false},
      {"Cancel", Answer::Cancel, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UndoSession s;
    const std::string user = s.app.CurrentFile;
    s.dialogs.promptAnswers = {"1"};
    InsertSteps(s.context);
    // The insertion may have left its own prompt behind; emptying both lists lets the counts below
    // cover the closing question alone.
    s.dialogs.messages.clear();
    s.dialogs.prompts.clear();
    s.dialogs.answers = {c.answer};
    // An empty name stands for a cancelled save prompt. The window must then stay open, since the
    // edits were not written anywhere.
    const std::string name = c.saveName.empty() ? "" : s.dir.File(c.saveName);
    s.dialogs.promptAnswers = {name};
    EXPECT_EQ(MayCloseWithEdits(s.context), c.mayClose);
    ASSERT_EQ(s.dialogs.messages.size(), 1U);
    const MessageRequest& asked = s.dialogs.messages[0];
    // The question names the user's file as it was before the insertion, not the work file that
    // CurrentFile now points to.
    EXPECT_EQ(asked.text, "Save the changes to " + user + " before closing?");
    EXPECT_EQ(asked.buttons, MessageButtons::SaveDiscardCancel);
    EXPECT_EQ(asked.defaultButton, Answer::Save);
    // Only Save leads on to the prompt for a name; Discard and Cancel end with the question.
    EXPECT_EQ(s.dialogs.prompts.size(), c.answer == Answer::Save ? 1U : 0U);
    // Discard allows closing but does not mark anything as saved, so the edits still count as
    // unsaved afterwards.
    EXPECT_EQ(HasUnsavedEdits(s.app), !c.saved);
    if (c.saved) {
      EXPECT_EQ(ReadText(name), SequenceText(s.app.model));
    }
  }

  UndoSession clean;
  EXPECT_TRUE(MayCloseWithEdits(clean.context));
  EXPECT_TRUE(clean.dialogs.messages.empty()) << "nothing to save, nothing asked";
}

}  // namespace
}  // namespace quorvel
