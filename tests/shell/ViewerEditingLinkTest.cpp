// The editing operations behind the real viewer window's menus: after an insertion, a
// removal or an alignment the scroll bar and labels show the right step, the monitor's
// button is reset, and Quickview gives the viewer back its drawing area.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <memory>
#include <string>

#include "analysis/EditingTestSupport.h"
#include "analysis/Quickview.h"
#include "analysis/ui/QuickviewWindow.h"
#include "common/ViewerUnderTest.h"
#include "common/doubles/EventsLettingProgress.h"
#include "platform/qt/CanvasWidget.h"
#include "shell/ViewerEditingLink.h"

namespace quorvel {
namespace {

using test::Atom;
using test::Block;
using test::EnergyTitle;
using test::ReadText;
using test::TempDir;

// Each test starts from a viewer that has loaded a three-step path of one C and one O, with a
// ViewerEditingLink attached to its window. A test queues its dialog answers, triggers a menu
// action by object name, then compares the scroll bar, labels, files and the shared app state.
// Insertion and alignment leave app.CurrentFile on a work file in the test's own folder. The
// members are destroyed in reverse order, so the link goes before the window it refers to, and the
// folder goes last.
class ViewerEditingLinkTest : public ::testing::Test,
                              protected test::WindowSession<EventsLettingProgress> {
 protected:
  TempDir dir;
  std::unique_ptr<ViewerWindow> form;
  std::unique_ptr<ViewerEditingLink> link;

  void SetUp() override {
    // Energies and C-O distances differ from step to step (1.2, 1.4, 1.6), so a label or
    // coordinate shows which step it came from.
    const std::string text =
        Block(EnergyTitle("first", "    -10.00000"), {Atom("C", 0, 0, 0), Atom("O", 0, 1.2, 0)}) +
        Block(EnergyTitle("second", "    -20.00000"), {Atom("C", 0, 0, 0), Atom("O", 0, 1.4, 0)}) +
        Block(EnergyTitle("third", "    -30.00000"), {Atom("C", 0, 0, 0), Atom("O", 0, 1.6, 0)});
    form = QuietViewer(dir.Write("path.xyz", text));
    // The link is attached before the viewer is shown and loaded, and is given the temporary
    // folder so that work files land there.
    link = std::make_unique<ViewerEditingLink>(*form, app, ui, std::function<void()>{}, dir.Path());
    ASSERT_TRUE(ShowLoaded(*form));
  }

  void Trigger(const char* action) {
    auto* a = form->findChild<QAction*>(action);
    // A failed assertion here leaves only this helper, not the calling test. trigger() runs the
    // whole operation before returning, so answers must be queued beforehand.
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
  }
  QScrollBar* StepScroll() { return form->findChild<QScrollBar*>("HScroll1"); }
  std::string LabelText(const char* name) {
    return form->findChild<QLabel*>(name)->text().toStdString();
  }
  std::string TempFile() const { return JoinPath(dir.Path(), "qvx_temp.xyz"); }
};

TEST_F(ViewerEditingLinkTest, InsertingShowsTheFirstInsertedStepAndEndsTheMonitor) {
  // The picks and both buttons are first put in the state of a running monitor; otherwise the
  // reset checks below could pass without any reset.
  app.picks = {{1, 2, 0, 0}, 0, 3, true};
  form->MonitorButton()->setText("Stop &Monitor");
  form->ClearMonitorButton()->setEnabled(false);
  dialogs.promptAnswers = {"1"};
  Trigger("mnuInsert");

  EXPECT_EQ(app.CurrentFile, TempFile());
  // The label names the user's file, marked, never the work file.
  EXPECT_EQ(LabelText("Label10"), JoinPath(dir.Path(), "path.xyz") + " (unsaved edits)");
  // One step inserted into three makes four. The scroll bar counts steps from 1 while CurrentStep
  // counts from 0, so the new step is 2 here and 1 in the model.
  EXPECT_EQ(StepScroll()->maximum(), 4);
  EXPECT_EQ(StepScroll()->value(), 2);
  EXPECT_EQ(LabelText("Label12"), " 2");
  // The inserted energy lies halfway between its neighbours: (-10 + -20) / 2 = -15.
  EXPECT_EQ(LabelText("Label4"), test::InsertedTitle("first", "       -15.00000"));
  EXPECT_EQ(app.model.CurrentStep, 1);
  EXPECT_EQ(form->MonitorButton()->text(), "&Monitor");
  EXPECT_TRUE(form->ClearMonitorButton()->isEnabled());
  EXPECT_FALSE(app.picks.MonitorActive);
  EXPECT_EQ(app.picks.PickSlot[0], 0);
  EXPECT_EQ(busy.depth, 0);
}

TEST_F(ViewerEditingLinkTest, RemovingShowsTheStepBeforeTheRemovedBlock) {
  StepScroll()->setValue(2);
  dialogs.promptAnswers = {"1"};
  Trigger("mnuRemove");
  // Taking one step out at step 2 leaves two, and the view falls back to step 1.
  EXPECT_EQ(app.model.StepCount, 2);
  EXPECT_EQ(StepScroll()->maximum(), 2);
  EXPECT_EQ(StepScroll()->value(), 1);
  EXPECT_EQ(LabelText("Label12"), " 1");
  EXPECT_EQ(LabelText("Label4"), EnergyTitle("first", "    -10.00000"));
}

TEST_F(ViewerEditingLinkTest, AligningKeepsTheStepOnScreen) {
  StepScroll()->setValue(3);
  // Picks number atoms from 1, so this is O first, then C; Index() below counts atoms and steps
  // from 0, so C in step 3 is (0, 2).
  app.picks.PickSlot = {2, 1, 0, 0};
  app.picks.PickCount = 2;
  Trigger("mnuSet_view");
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(app.CurrentFile, TempFile());
  EXPECT_EQ(StepScroll()->value(), 3);
  EXPECT_EQ(LabelText("Label12"), " 3");
  EXPECT_EQ(LabelText("Label4"), EnergyTitle("third", "    -30.00000"));
  // O to C along +z: C is 1.6 in front of O in step 3.
  const std::size_t c = app.model.Index(0, 2);
  EXPECT_NEAR(app.model.FileZ[c], 1.6F, 1e-6F);
}

TEST_F(ViewerEditingLinkTest, ARunningRotationDoesNotTurnStepsHalfWayThroughAnAlignment) {
  std::string text;
  for (int step = 1; step <= 40; ++step)
    text += Block("s", {Atom("C", 0, 0, 0), Atom("O", 0.1 * step, 1.2, 0.3)});
  app.CurrentFile = dir.Write("forty.xyz", text);
  form->LoadCurrentFile();
  ASSERT_EQ(app.model.StepCount, 40);
  form->findChild<QPushButton*>("Cmdconrot")->click();
  ASSERT_TRUE(form->findChild<QTimer*>("Timer1")->isActive());
  app.picks.PickSlot = {1, 2, 0, 0};
  // The progress double lets events run during the alignment, so the rotation timer can fire
  // between steps.
  progress.waitMs = 150;  // longer than a rotation tick
  Trigger("mnuSet_view");
  progress.waitMs = 0;
  // The second click on the same button stops the rotation before the coordinates are read.
  form->findChild<QPushButton*>("Cmdconrot")->click();
  ASSERT_TRUE(dialogs.messages.empty());
  for (std::int32_t step = 0; step < 40; ++step) {
    const std::size_t o = app.model.Index(1, step);
    EXPECT_NEAR(app.model.FileX[o], 0.0F, 1e-5F) << step;
    EXPECT_NEAR(app.model.FileY[o], 0.0F, 1e-5F) << step;
    // The shortest distance is in step 1, sqrt(0.01 + 1.44 + 0.09) = 1.241, so each z must exceed
    // 1.2; a bond turned to -z would fail.
    EXPECT_GT(app.model.FileZ[o], 1.2F) << step;
  }
}

TEST_F(ViewerEditingLinkTest, SavingWritesTheFilesNamed) {
  Trigger("mnusavefile");
  EXPECT_EQ(ReadText(app.CurrentFile).substr(0, 4), " 2 \r");
  const std::string picture = JoinPath(dir.Path(), "view.bmp");
  dialogs.promptAnswers = {picture};
  Trigger("mnuSavimg");
  const QImage written(QString::fromStdString(picture));
  // An unreadable or absent file would give a null image of size 0 x 0, so this also shows that
  // the picture was written.
  EXPECT_EQ(written.size(), form->PictureWidget()->Canvas().Image().size());
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ViewerEditingLinkTest, TheFileNameLabelFollowsTheSaves) {
  const std::string input = JoinPath(dir.Path(), "path.xyz");
  // Answers are used in order: "1" goes to the insertion and the path to the save that follows.
  dialogs.promptAnswers = {"1", input};
  Trigger("mnuInsert");
  Trigger("mnusavefile");
  EXPECT_EQ(LabelText("Label10"), input);
  // Each step takes four lines, two ahead of its two atoms, so 4 x 4 = 16.
  EXPECT_EQ(test::Lines(ReadText(input)).size(), 16U);  // 4 steps of 2 atoms
  const std::string copy = JoinPath(dir.Path(), "copy.xyz");
  dialogs.promptAnswers = {copy};
  Trigger("mnusaveas");
  EXPECT_EQ(LabelText("Label10"), copy);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ViewerEditingLinkTest, QuickviewPlaysInItsWindowAndRestoresTheViewer) {
  StepScroll()->setValue(2);
  const QSize before = form->PictureWidget()->size();
  const LogicalFrame frame = form->Picture().Frame();
  dialogs.answers = {Answer::Yes};
  dialogs.promptAnswers = {"1"};
  int framesPlayed = 0;
  bool filesThere = false;
  QSize pictureWhilePlaying;
  // Set up before the action because the player is modal and holds Trigger() until it closes; the
  // timer fires in the player's own event loop. The captured locals stay valid, as the test is
  // still inside Trigger() then.
  QTimer::singleShot(0, form.get(), [&] {
    auto* player = qobject_cast<QuickviewWindow*>(QApplication::activeModalWidget());
    if (player == nullptr) return;
    framesPlayed = player->FrameCount();
    // Looked for while the player is open, because the frame files are gone once it has closed;
    // this is the last of the three.
    filesThere = FileExists(JoinPath(dir.Path(), "kwfr3.bmp"));
    pictureWhilePlaying = form->PictureWidget()->size();
    player->QuitButton()->click();
  });
  Trigger("mnuPlay");

  EXPECT_EQ(framesPlayed, 3);
  EXPECT_TRUE(filesThere);
  EXPECT_EQ(pictureWhilePlaying, QSize(288, 288));
  for (int f = 1; f <= 3; ++f) EXPECT_FALSE(FileExists(JoinPath(dir.Path(), FrameFileName(f))));
  // The drawing area was 288 x 288 during play, so its size, the logical frame and the step must
  // all come back to what they were.
  EXPECT_EQ(form->PictureWidget()->size(), before);
  EXPECT_EQ(form->Picture().Frame().width, frame.width);
  EXPECT_EQ(form->Picture().Frame().height, frame.height);
  EXPECT_EQ(app.model.CurrentStep, 1);
  EXPECT_EQ(StepScroll()->value(), 2);
  EXPECT_EQ(busy.depth, 0);
}

}  // namespace
}  // namespace quorvel
