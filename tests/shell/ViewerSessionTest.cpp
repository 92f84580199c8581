// A viewer session on the offscreen platform: the viewer's items reach the monitor, plot and
// editing links it owns, and a session taken down with every one of its windows open leaves
// none behind and reaches nothing that is gone (a sanitizer build checks the order).
#include "shell/ViewerSession.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <memory>
#include <string>

#include "analysis/UndoEditing.h"
#include "analysis/XyzOutput.h"
#include "analysis/ui/MonitorFileWindow.h"
#include "analysis/ui/MonitorWindow.h"
#include "common/TempFiles.h"
#include "common/ViewerUnderTest.h"
#include "common/WidgetProbes.h"
#include "platform/Files.h"
#include "platform/qt/CanvasWidget.h"
#include "plots/ui/PlotWindow.h"
#include "plots/ui/ProfilePlot.h"
#include "shell/ViewerEditingLink.h"
#include "shell/ViewerMonitorLink.h"
#include "shell/ViewerPlotLink.h"
#include "viewer/ui/ViewerWindow.h"

namespace quorvel {
namespace {

class ViewerSessionTest : public ::testing::Test, public test::WindowSession<> {
 public:  // the table of ways to close drives the fixture
  void SetUp() override { Open(std::string(QUORVEL_EXAMPLES_DIR) + "/ethane_rotation.xyz"); }
  void Open(const std::string& file) {
    session.reset();
    app.CurrentFile = file;
    session = std::make_unique<ViewerSession>(app, ui);
    ASSERT_TRUE(ShowLoaded(Viewer()));
  }
  int ProfilePoints() {
    ProfilePlot* plot = session->PlotLink().Profile()->Plot();
    return plot->ComputedPointCount() + plot->InterpolatedPointCount();
  }
  QAction* Action(const char* name) { return Viewer().findChild<QAction*>(name); }
  std::string FileLabel() { return Viewer().findChild<QLabel*>("Label10")->text().toStdString(); }
  // "&Insert Step(s)" of one step after the step on screen.
  void InsertOne() {
    dialogs.promptAnswers = {"1"};
    Trigger("mnuInsert");
  }
  ViewerWindow& Viewer() { return session->Viewer(); }
  void Trigger(const char* name) {
    auto* action = Viewer().findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
  }
  // A left-button press on the drawing area right over atom n (from 1) of the step shown.
  void PressOn(std::int32_t n) {
    CanvasWidget* picture = Viewer().PictureWidget();
    const LogicalFrame f = picture->Canvas().Frame();
    const std::size_t i = app.model.Index(n - 1, app.model.CurrentStep);
    test::PressAt(picture, QPointF(f.ToPixelX(app.model.ViewX[i]), f.ToPixelY(app.model.ViewY[i])));
  }
  // Opens the monitor on four picks, its file window, and the energy profile.
  void OpenEveryWindow() {
    for (std::int32_t n : {1, 2, 3, 4}) PressOn(n);
    Viewer().MonitorButton()->click();
    ASSERT_TRUE(session->MonitorLink().Monitor().isVisible());
    session->MonitorLink().OpenFileMonitor();
    ASSERT_NE(session->MonitorLink().FileMonitorWindow(), nullptr);
    Trigger("mnuPlot");
    ASSERT_NE(session->PlotLink().Profile(), nullptr);
    ASSERT_TRUE(session->PlotLink().Profile()->isVisible());
  }

  std::unique_ptr<ViewerSession> session;
};

TEST_F(ViewerSessionTest, TheViewersItemsReachTheLinksOfItsSession) {
  ASSERT_NO_FATAL_FAILURE(OpenEveryWindow());
  EXPECT_EQ(Viewer().MonitorButton()->text(), "Stop &Monitor");

  // The step on screen reaches the profile's marker.
  Viewer().findChild<QScrollBar*>("HScroll1")->setValue(2);
  double x = -1, y = 0;
  ASSERT_TRUE(session->PlotLink().Profile()->Plot()->MarkerAt(x, y));
  EXPECT_DOUBLE_EQ(x, 2);

  // The editing items reach their operations: "&Remove Step(s)" asks which steps.
  Trigger("mnuRemove");
  ASSERT_EQ(dialogs.prompts.size(), 1U);

  // Closing the viewer ends the monitor and closes its windows.
  Viewer().close();
  EXPECT_FALSE(session->MonitorLink().Monitor().isVisible());
  EXPECT_FALSE(session->MonitorLink().FileMonitorWindow()->isVisible());
  EXPECT_EQ(Viewer().MonitorButton()->text(), "&Monitor");
}

// An open plot offers the monitor's values as soon as it runs, and drops them when it stops,
// whichever way it stops.
TEST_F(ViewerSessionTest, ThePlotFollowsTheMonitorBeingSwitchedOnAndOff) {
  Trigger("mnuPlot");
  PlotWindow* plot = session->PlotLink().Profile();
  ASSERT_NE(plot, nullptr);
  auto* shown = plot->findChild<QComboBox*>("Combo1");
  auto* against = plot->findChild<QComboBox*>("Combo2");
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(against, nullptr);
  EXPECT_EQ(shown->count(), 1) << "energy alone while the monitor is off";

  for (std::int32_t n : {1, 2, 3, 4}) PressOn(n);
  EXPECT_EQ(shown->count(), 1) << "picks alone are not the monitor";
  Viewer().MonitorButton()->click();
  ASSERT_EQ(Viewer().MonitorButton()->text(), "Stop &Monitor");
  EXPECT_EQ(shown->count(), 7);
  EXPECT_EQ(shown->itemText(6), "At1-At2-At3-At4 (deg.)");
  EXPECT_EQ(against->count(), 7);

  Viewer().MonitorButton()->click();  // "Stop &Monitor"
  EXPECT_EQ(shown->count(), 1);

  for (std::int32_t n : {1, 2, 3}) PressOn(n);
  Viewer().MonitorButton()->click();
  EXPECT_EQ(shown->count(), 4) << "two distances and an angle";
  auto* exitButton = session->MonitorLink().Monitor().findChild<QPushButton*>("Command2");
  ASSERT_NE(exitButton, nullptr);
  exitButton->click();  // "E&xit" of the monitor window
  EXPECT_EQ(Viewer().MonitorButton()->text(), "&Monitor");
  EXPECT_EQ(shown->count(), 1);
}

TEST_F(ViewerSessionTest, TakenDownWithEveryWindowOpenItLeavesNoneBehind) {
  ASSERT_NO_FATAL_FAILURE(OpenEveryWindow());
  QPointer<QWidget> windows[] = {
      &Viewer(),
      &session->MonitorLink().Monitor(),
      session->MonitorLink().FileMonitorWindow(),
      session->PlotLink().Profile(),
  };
  dialogs.messages.clear();
  session.reset();
  QApplication::processEvents();
  for (const QPointer<QWidget>& w : windows) EXPECT_TRUE(w.isNull());
  EXPECT_TRUE(dialogs.messages.empty());
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

TEST_F(ViewerSessionTest, BondMenuItemsEditTheStepOnScreenAndUndoGivesTheBondsBack) {
  Open(std::string(QUORVEL_TEST_DATA) + "/monitor_two_steps.xyz");
  for (std::int32_t n : {1, 4}) PressOn(n);
  ASSERT_FALSE(app.model.Bonds.Bonded(0, 3, 0));
  dialogs.answers.push_back(Answer::No);
  Trigger("mnuMakebond");
  EXPECT_EQ(dialogs.messages.back().text, "Should a bond be added to ALL steps?");
  EXPECT_TRUE(app.model.Bonds.Bonded(0, 3, 0));
  EXPECT_FALSE(app.model.Bonds.Bonded(0, 3, 1));
  EXPECT_EQ(app.picks.PickCount, 0);

  for (std::int32_t n : {4, 1}) PressOn(n);
  dialogs.answers.push_back(Answer::Yes);
  Trigger("mnudeletebond");
  EXPECT_EQ(dialogs.messages.back().text, "Should a bond be deleted in ALL the steps?");
  EXPECT_FALSE(app.model.Bonds.Bonded(0, 3, 0));

  ASSERT_TRUE(Action("mnuUndo")->isEnabled());
  Trigger("mnuUndo");
  EXPECT_TRUE(app.model.Bonds.Bonded(0, 3, 0));
  Trigger("mnuUndo");
  EXPECT_FALSE(app.model.Bonds.Bonded(0, 3, 0));
  EXPECT_FALSE(Action("mnuUndo")->isEnabled());
  EXPECT_TRUE(Action("mnuRedo")->isEnabled());
  Trigger("mnuRedo");
  EXPECT_TRUE(app.model.Bonds.Bonded(0, 3, 0));
}

TEST_F(ViewerSessionTest, UndoAndRedoOfAnInsertionShowTheSequenceTheyPutBack) {
  const std::string file = app.CurrentFile;
  const StructureModel loaded = app.model;
  Trigger("mnuPlot");
  InsertOne();
  ASSERT_EQ(app.model.StepCount, 13);
  EXPECT_EQ(FileLabel(), file + " (unsaved edits)");
  auto* steps = Viewer().findChild<QScrollBar*>("HScroll1");

  Trigger("mnuUndo");
  EXPECT_EQ(app.model.StepCount, 12);
  EXPECT_EQ(app.model.FileX, loaded.FileX);
  EXPECT_EQ(app.CurrentFile, file);
  EXPECT_EQ(FileLabel(), file);
  EXPECT_EQ(steps->maximum(), 12);
  EXPECT_EQ(ProfilePoints(), 12) << "the profile follows";

  Trigger("mnuRedo");
  EXPECT_EQ(app.model.StepCount, 13);
  EXPECT_EQ(steps->maximum(), 13);
  EXPECT_EQ(steps->value(), 2) << "the step the insertion showed";
  EXPECT_EQ(FileLabel(), file + " (unsaved edits)");
  EXPECT_EQ(ProfilePoints(), 13);
}

// Every way of closing the viewer or ending the program from it asks first; Cancel keeps the
// window and its edits, Discard lets it go.
TEST_F(ViewerSessionTest, ClosingWithUnsavedEditsAsksFirst) {
  struct Way {
    const char* what;
    std::function<void(ViewerSessionTest&)> act;
    bool quits;
  };
  const Way ways[] = {
      {"Close Window (Esc)",
       [](ViewerSessionTest& t) { t.Viewer().findChild<QPushButton*>("Command8")->click(); },
       false},
      {"Exit Window", [](ViewerSessionTest& t) { t.Trigger("mnuExit"); }, false},
      {"the frame", [](ViewerSessionTest& t) { t.Viewer().close(); }, false},
      {"Quit Program", [](ViewerSessionTest& t) { t.Trigger("mnuQuit"); }, true},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    Open(std::string(QUORVEL_EXAMPLES_DIR) + "/ethane_rotation.xyz");
    const std::string file = app.CurrentFile;
    int closed = 0, quits = 0;
    QObject::connect(&Viewer(), &ViewerWindow::closed, [&closed] { ++closed; });
    QObject::connect(&Viewer(), &ViewerWindow::quitRequested, [&quits] { ++quits; });
    InsertOne();
    dialogs.messages.clear();

    dialogs.answers = {Answer::Cancel};
    way.act(*this);
    ASSERT_EQ(dialogs.Texts(),
              std::vector<std::string>{"Save the changes to " + file + " before closing?"});
    EXPECT_TRUE(Viewer().isVisible());
    EXPECT_EQ(closed + quits, 0);
    EXPECT_TRUE(HasUnsavedEdits(app));

    dialogs.answers = {Answer::Discard};
    way.act(*this);
    EXPECT_EQ(quits, way.quits ? 1 : 0);
    EXPECT_EQ(closed, way.quits ? 0 : 1);
    EXPECT_EQ(dialogs.messages.size(), 2U);
  }

  // Save: the edits go to the file named, and then the window closes.
  Open(std::string(QUORVEL_EXAMPLES_DIR) + "/ethane_rotation.xyz");
  InsertOne();
  test::TempDir dir;
  const std::string kept = dir.File("kept.xyz");
  dialogs.answers = {Answer::Save};
  dialogs.promptAnswers = {kept};
  Viewer().close();
  EXPECT_FALSE(Viewer().isVisible());
  EXPECT_EQ(ReadWholeFile(kept).bytes, SequenceText(app.model));
  EXPECT_FALSE(HasUnsavedEdits(app));
}

}  // namespace
}  // namespace quorvel
