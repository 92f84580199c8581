// The monitor windows on the offscreen platform, plugged into a real viewer: picking with the
// mouse, "&Monitor" / "Stop &Monitor", "Cl&ear Mon", "E&xit" and the frame's close button,
// the monitor file window, and closing the viewer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <functional>
#include <memory>
#include <string>

#include "analysis/GeometryMonitor.h"
#include "analysis/MonitorFile.h"
#include "analysis/ui/MonitorFileWindow.h"
#include "analysis/ui/MonitorWindow.h"
#include "common/ViewerUnderTest.h"
#include "common/WidgetProbes.h"
#include "model/AppState.h"
#include "model/LoadTestSupport.h"
#include "platform/Files.h"
#include "platform/Twips.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "platform/qt/CanvasWidget.h"
#include "shell/ViewerMonitorLink.h"
#include "viewer/ui/ViewerWindow.h"

namespace quorvel {
namespace {

TEST(MonitorWindow, AsBuilt) {
  MonitorWindow w;
  EXPECT_EQ(w.windowTitle(), "Monitor");
  EXPECT_EQ(w.size(), QSize(TwipsToPixels(5265), TwipsToPixels(1410)));
  const std::pair<const char*, const char*> captions[] = {
      {"Label1", "Distances"},      {"Label2_0", "At1-At2:"},       {"Label2_1", "At2-At3:"},
      {"Label2_2", "At3-At4:"},     {"Label4", "Angles"},           {"Label5_0", "At1-At2-At3:"},
      {"Label5_1", "At2-At3-At4:"}, {"Label6", "At1-At2-At3-AT4:"},
  };
  for (const auto& [name, caption] : captions) {
    const auto* label = w.findChild<QLabel*>(name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->text(), caption) << name;
  }
  for (int k = 0; k < 6; ++k)
    EXPECT_NE(w.findChild<QLabel*>(QString("Label3_%1").arg(k)), nullptr) << k;
  EXPECT_EQ(w.findChild<QPushButton*>("Command1")->text(), "&Create Monitor File");
  EXPECT_EQ(w.findChild<QPushButton*>("Command2")->text(), "E&xit");
}

class MonitorWindowsTest : public ::testing::Test, public test::WindowSession<> {
 public:  // the table of ways to end the monitor drives the fixture
  void SetUp() override {
    viewer = QuietViewer(std::string(QUORVEL_TEST_DATA) + "/monitor_two_steps.xyz");
    link = std::make_unique<ViewerMonitorLink>(*viewer, app, ui);
    ASSERT_TRUE(ShowLoaded(*viewer));
  }
  void TearDown() override {
    link.reset();
    viewer.reset();
  }

  // A left-button click on the drawing area right over atom n (from 1) of the step shown.
  void PressOn(std::int32_t n) {
    CanvasWidget* picture = viewer->PictureWidget();
    const LogicalFrame f = picture->Canvas().Frame();
    const std::size_t i = app.model.Index(n - 1, app.model.CurrentStep);
    const QPointF at(f.ToPixelX(app.model.ViewX[i]), f.ToPixelY(app.model.ViewY[i]));
    test::PressAt(picture, at);
  }
  void MonitorFourAtoms() {
    for (std::int32_t n : {1, 2, 3, 4}) PressOn(n);
    viewer->MonitorButton()->click();
  }
  MonitorWindow& Monitor() { return link->Monitor(); }
  QPushButton* MonitorButton(const char* name) { return Monitor().findChild<QPushButton*>(name); }

  std::unique_ptr<ViewerWindow> viewer;
  std::unique_ptr<ViewerMonitorLink> link;
};

TEST_F(MonitorWindowsTest, MouseIsPicksAndMonitorShowsTheValues) {
  for (std::int32_t n : {3, 1, 4}) PressOn(n);
  EXPECT_EQ(app.picks.PickSlot, (std::array<std::int32_t, 4>{3, 1, 4, 0}));
  EXPECT_EQ(app.picks.MonitorLevel, 3);
  PressOn(2);
  EXPECT_EQ(app.picks.MonitorLevel, 4);
  EXPECT_EQ(app.picks.PickCount, 0);

  viewer->MonitorButton()->click();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(Monitor().isVisible());
  EXPECT_EQ(viewer->MonitorButton()->text(), "Stop &Monitor");
  EXPECT_FALSE(viewer->ClearMonitorButton()->isEnabled());
  const MonitorValues expected = ComputeMonitorValues(app.model, app.picks);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Monitor().ValueText(k).toStdString(), expected.text[k]);
  // Atom 3 to atom 1 in the file: (-2, 1, 0.3).
  EXPECT_EQ(Monitor().ValueText(0), "2.256A");

  // A step change redraws, and the window follows.
  viewer->ShowStep(1);
  EXPECT_EQ(Monitor().ValueText(2).toStdString(),
            ComputeMonitorValues(app.model, app.picks).text[2]);

  viewer->MonitorButton()->click();
  EXPECT_FALSE(Monitor().isVisible());
  EXPECT_EQ(viewer->MonitorButton()->text(), "&Monitor");
  EXPECT_TRUE(viewer->ClearMonitorButton()->isEnabled());
  EXPECT_EQ(app.picks.PickSlot, (std::array<std::int32_t, 4>{}));
}

TEST_F(MonitorWindowsTest, TooFewPicksGiveTheMessage) {
  PressOn(1);
  viewer->MonitorButton()->click();
  ASSERT_EQ(dialogs.messages.size(), 1U);
  EXPECT_EQ(dialogs.messages[0].text, kTooFewPicksMessage);
  EXPECT_FALSE(Monitor().isVisible());
  EXPECT_EQ(viewer->MonitorButton()->text(), "&Monitor");
}

TEST_F(MonitorWindowsTest, ExitAndTheFrameCloseBothEndTheMonitor) {
  const std::pair<const char*, std::function<void(MonitorWindowsTest&)>> ways[] = {
      {"E&xit", [](MonitorWindowsTest& t) { t.MonitorButton("Command2")->click(); }},
      {"frame close", [](MonitorWindowsTest& t) { t.Monitor().close(); }},
  };
  for (const auto& [what, end] : ways) {
    SCOPED_TRACE(what);
    MonitorFourAtoms();
    ASSERT_TRUE(Monitor().isVisible());
    end(*this);
    EXPECT_FALSE(Monitor().isVisible());
    EXPECT_FALSE(link->Session().Active());
    EXPECT_EQ(viewer->MonitorButton()->text(), "&Monitor");
    EXPECT_TRUE(viewer->ClearMonitorButton()->isEnabled());
    EXPECT_EQ(app.picks.PickSlot, (std::array<std::int32_t, 4>{}));
    EXPECT_EQ(app.picks.MonitorLevel, 0);
  }
}

TEST_F(MonitorWindowsTest, ClearMonEmptiesThePicks) {
  for (std::int32_t n : {1, 2}) PressOn(n);
  viewer->ClearMonitorButton()->click();
  EXPECT_EQ(app.picks.PickSlot, (std::array<std::int32_t, 4>{}));
  EXPECT_EQ(app.picks.PickCount, 0);
}

TEST_F(MonitorWindowsTest, DisplayResetUnderARunningMonitorSwitchesItOff) {
  MonitorFourAtoms();
  viewer->findChild<QPushButton*>("Cmdreset")->click();
  EXPECT_FALSE(link->Session().Active());
  EXPECT_FALSE(Monitor().isVisible());
  EXPECT_EQ(viewer->MonitorButton()->text(), "&Monitor");
  EXPECT_TRUE(viewer->ClearMonitorButton()->isEnabled());
}

TEST_F(MonitorWindowsTest, CreateMonitorFileWindowWritesAndCloses) {
  test::TempDir dir;
  MonitorFourAtoms();
  MonitorButton("Command1")->click();
  MonitorFileWindow* files = link->FileMonitorWindow();
  ASSERT_NE(files, nullptr);
  EXPECT_TRUE(files->isVisible());
  EXPECT_EQ(files->windowTitle(), "FrmFileMonitor");
  EXPECT_EQ(files->findChild<QLabel*>("Label1")->text(), kFileMonitorExplanation);
  EXPECT_EQ(files->findChild<QLabel*>("Label2")->text(), "Filename:");
  EXPECT_EQ(files->findChild<QPushButton*>("Command1")->text(), "&Create Monitor File");
  EXPECT_EQ(files->findChild<QPushButton*>("Command2")->text(), "E&xit Window");
  EXPECT_EQ(files->size(), QSize(TwipsToPixels(6360), TwipsToPixels(4020)));

  // The file list shows the directory; a click puts the file's name in the name box.
  dir.Write("old.txt", "x");
  files->SetDirectory(dir.Path());
  EXPECT_EQ(files->Directory(), dir.Path());
  auto* list = files->findChild<QListWidget*>("File1");
  ASSERT_EQ(list->count(), 1);
  emit list->itemClicked(list->item(0));
  auto* name = files->findChild<QLineEdit*>("Text1");
  EXPECT_EQ(name->text(), "old.txt");

  // A path that cannot be created: a message, and the window stays for another try.
  name->setText("missing/mon.txt");
  files->findChild<QPushButton*>("Command1")->click();
  ASSERT_EQ(dialogs.messages.size(), 1U);
  EXPECT_TRUE(files->isVisible());

  name->setText("mon.txt");
  files->findChild<QPushButton*>("Command1")->click();
  const std::string path = JoinPath(dir.Path(), "mon.txt");
  ASSERT_EQ(dialogs.messages.size(), 2U);
  EXPECT_EQ(dialogs.messages[1].text, "All finished. " + path + " created.");
  EXPECT_FALSE(files->isVisible());
  EXPECT_EQ(ReadWholeFile(path).bytes, MonitorFileText(app.model, app.picks));
  // Only the monitor file window closed.
  EXPECT_TRUE(Monitor().isVisible());
}

// The file window opens to the right of the viewer; a viewer reaching the right edge of the
// screen (maximised, say) once put it beyond the edge, out of the user's reach.
TEST_F(MonitorWindowsTest, MonitorWindowsOpenOnTheScreenBesideAViewerAtItsEdge) {
  const QRect area = viewer->screen()->availableGeometry();
  viewer->move(area.right() - viewer->frameGeometry().width() + 1,
               area.bottom() - viewer->frameGeometry().height() + 1);
  MonitorFourAtoms();
  MonitorButton("Command1")->click();
  ASSERT_NE(link->FileMonitorWindow(), nullptr);
  for (const QWidget* w : {static_cast<const QWidget*>(&Monitor()),
                           static_cast<const QWidget*>(link->FileMonitorWindow())}) {
    SCOPED_TRACE(w->windowTitle().toStdString());
    EXPECT_TRUE(area.contains(w->geometry()))
        << "window at " << w->geometry().x() << "," << w->geometry().y();
  }
}

TEST_F(MonitorWindowsTest, ClosingTheViewerClosesTheMonitorWindows) {
  MonitorFourAtoms();
  MonitorButton("Command1")->click();
  ASSERT_NE(link->FileMonitorWindow(), nullptr);
  viewer->close();
  EXPECT_FALSE(Monitor().isVisible());
  EXPECT_FALSE(link->FileMonitorWindow()->isVisible());
  EXPECT_FALSE(app.picks.MonitorActive);
}

TEST_F(MonitorWindowsTest, ALinkThatGoesFirstUnplugsItself) {
  link.reset();
  PressOn(1);
  EXPECT_EQ(app.picks.PickCount, 0);
  // A drawing must not reach the monitor that is gone (a sanitizer build catches it).
  viewer->RedrawView();
  EXPECT_TRUE(viewer->MonitorButton()->isEnabled());
}

}  // namespace
}  // namespace quorvel
