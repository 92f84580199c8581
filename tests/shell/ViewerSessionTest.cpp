// A viewer session on the offscreen platform: the viewer's items reach the monitor, plot and
// editing links it owns, and a session taken down with every one of its windows open leaves
// none behind and reaches nothing that is gone (a sanitizer build checks the order).
#include "shell/ViewerSession.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <memory>
#include <string>

#include "analysis/ui/MonitorFileWindow.h"
#include "analysis/ui/MonitorWindow.h"
#include "common/ViewerUnderTest.h"
#include "common/WidgetProbes.h"
#include "platform/qt/CanvasWidget.h"
#include "plots/ui/PlotWindow.h"
#include "plots/ui/ProfilePlot.h"
#include "shell/ViewerMonitorLink.h"
#include "shell/ViewerPlotLink.h"
#include "viewer/ui/ViewerWindow.h"

namespace quorvel {
namespace {

class ViewerSessionTest : public ::testing::Test, public window_test::WindowSession<> {
 protected:
  void SetUp() override {
    app.CurrentFile = std::string(QUORVEL_EXAMPLES_DIR) + "/ethane_rotation.xyz";
    session = std::make_unique<ViewerSession>(app, ui);
    ASSERT_TRUE(ShowLoaded(Viewer()));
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
    widget_test::PressAt(picture,
                         QPointF(f.ToPixelX(app.model.ViewX[i]), f.ToPixelY(app.model.ViewY[i])));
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

}  // namespace
}  // namespace quorvel
