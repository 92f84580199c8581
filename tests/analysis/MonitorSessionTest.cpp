// The monitor as the viewer drives it, against a viewer double that draws with the real
// DrawStructure into a recording canvas: switching on and off, "E&xit", "Cl&ear Mon", ending
// before a reload, picks during a drawing, and the update at the end of every drawing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/AnalysisFixtures.h"
#include "analysis/MonitorSession.h"
#include "common/doubles/RecordingMonitorDisplay.h"
#include "common/doubles/RecordingMonitorViewer.h"
#include "platform/doubles/RecordingCanvas.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "viewer/Renderer.h"

namespace quorvel {
namespace {

using test::MakeModel;

class MonitorSessionTest : public ::testing::Test {
 protected:
  MonitorSessionTest() {
    // Two steps of four atoms: the 1-2 distance is 1.5 in step 1 and 2 in step 2.
    app.model = MakeModel({{{"C", 0, 0, 0}, {"C", 1.5F, 0, 0}, {"O", 1.5F, 1, 0}, {"H", 3, 1, 0}},
                           {{"C", 0, 0, 0}, {"C", 2, 0, 0}, {"O", 2, 1, 0}, {"H", 3, 1, 1}}});
    viewer.hook = &session;
  }
  // A press right on atom `n` (numbered from 1) of the step on screen.
  void PressOn(std::int32_t n) {
    const std::size_t i = app.model.Index(n - 1, app.model.CurrentStep);
    session.PickAtPoint(app.model.ViewX[i], app.model.ViewY[i]);
  }
  void PickAll(std::initializer_list<std::int32_t> atoms) {
    for (std::int32_t n : atoms) PressOn(n);
  }

  AppState app;
  ScriptedDialogs dialogs;
  RecordingMonitorViewer viewer{app};
  RecordingMonitorDisplay display;
  MonitorSession session{app, dialogs, viewer, display};
};

TEST_F(MonitorSessionTest, RefusedWithFewerThanTwoPicks) {
  PickAll({1});
  session.ToggleMonitor();
  ASSERT_EQ(dialogs.Texts(), std::vector<std::string>{
                                 "Please click on 2, 3 or 4 different atoms\n\rand then click on "
                                 "Monitor."});
  EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
  EXPECT_FALSE(display.shown);
  EXPECT_FALSE(session.Active());
  EXPECT_EQ(viewer.caption, kMonitorCaption);
  EXPECT_TRUE(viewer.clearEnabled);
  EXPECT_EQ(viewer.redraws, 0);
  EXPECT_EQ(app.picks.PickCount, 1);
}

TEST_F(MonitorSessionTest, OnShowsValuesAndFollowsEveryDrawing) {
  PickAll({1, 2, 3, 4});
  session.ToggleMonitor();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(display.shown);
  EXPECT_TRUE(session.Active());
  EXPECT_EQ(viewer.caption, "Stop &Monitor");
  EXPECT_FALSE(viewer.clearEnabled);
  EXPECT_EQ(viewer.redraws, 1);
  EXPECT_EQ(display.values.text[0], "1.500A");
  EXPECT_EQ(display.values.text[3], "90.000 deg.");
  EXPECT_EQ(viewer.Labels(), (std::vector<std::string>{"C1(1)", "C2(2)", "O3(3)", "H4(4)"}));

  // The next drawing of another step brings the window up to date.
  app.model.CurrentStep = 1;
  viewer.Redraw();
  EXPECT_EQ(display.values.text[0], "2.000A");
  EXPECT_EQ(display.updates, 2);

  // "Stop &Monitor": off, picks emptied, labels gone at the redraw.
  session.ToggleMonitor();
  EXPECT_FALSE(display.shown);
  EXPECT_FALSE(session.Active());
  EXPECT_EQ(viewer.caption, kMonitorCaption);
  EXPECT_TRUE(viewer.clearEnabled);
  EXPECT_EQ(viewer.redraws, 3);
  EXPECT_EQ(app.picks.PickSlot, (std::array<std::int32_t, 4>{}));
  EXPECT_EQ(app.picks.PickCount, 0);
  EXPECT_EQ(app.picks.MonitorLevel, 0);
  EXPECT_TRUE(viewer.Labels().empty());
  EXPECT_EQ(display.updates, 2);
}

TEST_F(MonitorSessionTest, TwoPicksMonitorTheDistanceAlone) {
  PickAll({1, 2});
  session.ToggleMonitor();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(session.Active());
  EXPECT_EQ(display.values.text[0], "1.500A");
  EXPECT_EQ(display.values.text[1], kNotApplicable);
  EXPECT_EQ(display.values.text[3], kNotApplicable);
  EXPECT_EQ(viewer.Labels(), (std::vector<std::string>{"C1(1)", "C2(2)"}));
  // A third pick under the running monitor adds the angle.
  PickAll({3});
  viewer.Redraw();
  EXPECT_EQ(display.values.text[3], "90.000 deg.");
}

TEST_F(MonitorSessionTest, ExitEndsWithoutRedrawing) {
  PickAll({1, 2, 3});
  session.ToggleMonitor();
  const int redraws = viewer.redraws;
  session.ExitMonitor();
  EXPECT_FALSE(display.shown);
  EXPECT_EQ(viewer.caption, kMonitorCaption);
  EXPECT_TRUE(viewer.clearEnabled);
  EXPECT_EQ(app.picks.PickSlot, (std::array<std::int32_t, 4>{}));
  EXPECT_EQ(app.picks.MonitorLevel, 0);
  EXPECT_EQ(viewer.redraws, redraws);
  // The labels of the last drawing stay until the next one, which draws none.
  EXPECT_EQ(viewer.Labels().size(), 3U);
  viewer.Redraw();
  EXPECT_TRUE(viewer.Labels().empty());
}

TEST_F(MonitorSessionTest, EndMonitoringOnlyWhenOn) {
  PickAll({1, 2, 3});
  session.EndMonitoring();  // off: nothing happens
  EXPECT_EQ(app.picks.MonitorLevel, 3);
  EXPECT_EQ(viewer.redraws, 0);

  session.ToggleMonitor();
  session.EndMonitoring();
  EXPECT_FALSE(session.Active());
  EXPECT_FALSE(display.shown);
  EXPECT_EQ(viewer.caption, kMonitorCaption);
  EXPECT_TRUE(viewer.clearEnabled);
  EXPECT_EQ(app.picks.MonitorLevel, 0);
  EXPECT_EQ(app.picks.PickCount, 0);
}

TEST_F(MonitorSessionTest, AReloadThatEmptiesThePicksSwitchesTheMonitorOff) {
  // What a load may do to the picks under a running monitor ("D&isplay Reset" reloads with
  // the monitor on): empty the slots only, or reset the whole pick state.
  const std::pair<const char*, std::function<void(PickState&)>> resets[] = {
      {"slots emptied",
       [](PickState& p) {
         p.PickSlot = {};
         p.PickCount = 0;
         p.MonitorLevel = 0;
       }},
      {"state cleared", [](PickState& p) { p.Clear(); }},
  };
  for (const auto& [what, reset] : resets) {
    SCOPED_TRACE(what);
    PickAll({1, 2, 3, 4});
    session.ToggleMonitor();
    ASSERT_TRUE(session.Active());
    const MonitorValues before = display.values;
    reset(app.picks);
    viewer.Redraw();
    EXPECT_FALSE(session.Active());
    EXPECT_FALSE(app.picks.MonitorActive);
    EXPECT_FALSE(display.shown);
    EXPECT_EQ(viewer.caption, kMonitorCaption);
    EXPECT_TRUE(viewer.clearEnabled);
    EXPECT_EQ(display.values, before);
    EXPECT_TRUE(viewer.Labels().empty());
  }
}

TEST_F(MonitorSessionTest, StopAfterAReloadStillSwitchesOff) {
  PickAll({1, 2, 3});
  session.ToggleMonitor();
  app.picks.Clear();  // a load, before anything was drawn again
  session.ToggleMonitor();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(session.Active());
  EXPECT_FALSE(display.shown);
  EXPECT_EQ(viewer.caption, kMonitorCaption);
  EXPECT_TRUE(viewer.clearEnabled);
}

TEST_F(MonitorSessionTest, FifthPressRedrawsThenLabelsTheNewFirstPick) {
  PickAll({1, 2, 3, 4});
  EXPECT_EQ(viewer.Labels(), (std::vector<std::string>{"C1(1)", "C2(2)", "O3(3)", "H4(4)"}));
  EXPECT_EQ(viewer.redraws, 0);
  PressOn(3);
  EXPECT_EQ(viewer.redraws, 1);
  EXPECT_EQ(viewer.canvas.ops.front().kind, DrawOp::Kind::Clear);
  EXPECT_EQ(viewer.Labels(), std::vector<std::string>{"O3(1)"});
}

TEST_F(MonitorSessionTest, RepeatedPressDrawsNothing) {
  PressOn(2);
  const std::size_t ops = viewer.canvas.ops.size();
  PressOn(2);
  EXPECT_EQ(viewer.canvas.ops.size(), ops);
  EXPECT_EQ(viewer.Labels(), std::vector<std::string>{"C2(1)"});
  EXPECT_EQ(app.picks.PickCount, 1);
}

TEST_F(MonitorSessionTest, PressesWithoutAStructureAreIgnored) {
  app.model = StructureModel{};
  session.PickAtPoint(0, 0);
  EXPECT_EQ(app.picks.PickCount, 0);
  EXPECT_TRUE(viewer.canvas.ops.empty());
}

TEST_F(MonitorSessionTest, ClearEmptiesThePicksExceptUnderARunningMonitor) {
  PickAll({1, 2, 3});
  session.ToggleMonitor();
  session.ClearMonitor();  // the button is disabled while on; a stray call changes nothing
  EXPECT_EQ(app.picks.PickSlot, (std::array<std::int32_t, 4>{1, 2, 3, 0}));
  EXPECT_TRUE(session.Active());

  session.ExitMonitor();
  PickAll({4, 1});
  const int redraws = viewer.redraws;
  session.ClearMonitor();
  EXPECT_EQ(app.picks.PickSlot, (std::array<std::int32_t, 4>{}));
  EXPECT_EQ(app.picks.PickCount, 0);
  EXPECT_EQ(app.picks.MonitorLevel, 0);
  EXPECT_EQ(viewer.redraws, redraws + 1);
  EXPECT_TRUE(viewer.Labels().empty());
}

}  // namespace
}  // namespace quorvel
