// The step timer's loop and ping-pong rules, the speed, the enabled state of the controls, and
// rebuilding the frames of another vibration.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "model/StructureModel.h"
#include "model/VibrationTables.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "viewer/Animation.h"
#include "viewer/ViewTransform.h"

namespace quorvel {
namespace {

StructureModel Steps(std::int32_t steps, std::int32_t atoms = 1) {
  StructureModel m;
  m.Resize(atoms, steps);
  m.CurrentStep = 0;
  return m;
}

// The steps shown (1-based) by `ticks` ticks after starting at `start` (1-based).
std::vector<std::int32_t> Play(std::int32_t steps, std::int32_t start, bool pong, int ticks) {
  StructureModel m = Steps(steps);
  m.CurrentStep = start - 1;
  AnimationState state;
  EXPECT_TRUE(pong ? state.StartPong(m) : state.StartLoop(m));
  std::vector<std::int32_t> shown;
  for (int i = 0; i < ticks; ++i) shown.push_back(AnimationTick(m) + 1);
  EXPECT_EQ(m.CurrentStep + 1, shown.back());
  return shown;
}

TEST(AnimationTickTest, LoopAndPingPongSequences) {
  const struct {
    std::int32_t steps, start;
    bool pong;
    std::vector<std::int32_t> shown;
  } cases[] = {
      {3, 2, false, {3, 1, 2, 3, 1}},      {4, 3, false, {4, 1, 2, 3, 4, 1}},
      {3, 3, true, {3, 2, 1, 2, 3, 2}},  // forwards clamps at 3 and turns first
      {4, 1, true, {2, 3, 4, 3, 2, 1, 2}}, {2, 1, true, {2, 1, 2, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Play(c.steps, c.start, c.pong, static_cast<int>(c.shown.size())), c.shown)
        << c.steps << " steps from " << c.start;
  }
}

TEST(AnimationTickTest, ModeTurnsAtTheEndsAndTheEmptyModeHoldsTheFirstStep) {
  StructureModel m = Steps(3);
  m.AnimationMode = kModePing;
  m.CurrentStep = 1;
  AnimationTick(m);
  EXPECT_EQ(m.AnimationMode, kModePong);  // reached 3
  AnimationTick(m);
  EXPECT_EQ(m.AnimationMode, kModePong);
  AnimationTick(m);
  EXPECT_EQ(m.AnimationMode, kModePing);  // back at 1

  m.AnimationMode.clear();
  m.CurrentStep = 2;
  EXPECT_EQ(AnimationTick(m), 0);

  StructureModel none;
  EXPECT_EQ(AnimationTick(none), 0);  // nothing loaded: nothing moves
}

TEST(AnimationStateTest, SpeedScrollGivesTheStepInterval) {
  AnimationState state;
  EXPECT_EQ(state.IntervalMs(), 1);
  const struct {
    int value, interval;
  } cases[] = {{0, 501}, {500, 1}, {100, 401}, {-20, 501}, {620, 1}};
  for (const auto& c : cases) {
    state.SetSpeed(c.value);
    EXPECT_EQ(state.IntervalMs(), c.interval) << c.value;
    EXPECT_EQ(state.Controls(Steps(3)).stepTimerInterval, c.interval);
  }
  state.SetSpeed(0);
  state.ResetForLoad();
  EXPECT_EQ(state.Speed(), 500);
  EXPECT_EQ(state.IntervalMs(), 1);
}

TEST(AnimationStateTest, ControlsFollowIdleAnimatingAndRotating) {
  StructureModel m = Steps(3);
  AnimationState state;

  ControlStates idle = state.Controls(m);
  EXPECT_TRUE(idle.loopEnabled && idle.pongEnabled && idle.stepScrollEnabled && idle.resetEnabled &&
              idle.conrotEnabled && idle.rotateEnabled && idle.vibrationListEnabled);
  EXPECT_FALSE(idle.stopEnabled || idle.stepTimerOn || idle.rotationTimerOn);
  EXPECT_EQ(idle.conrotCaption, "Cont. &Rotate");

  ASSERT_TRUE(state.StartLoop(m));
  EXPECT_EQ(m.AnimationMode, "loop");
  ControlStates playing = state.Controls(m);
  EXPECT_FALSE(playing.loopEnabled || playing.pongEnabled || playing.conrotEnabled ||
               playing.resetEnabled || playing.stepScrollEnabled || playing.vibrationListEnabled);
  EXPECT_TRUE(playing.stopEnabled && playing.stepTimerOn && playing.rotateEnabled);
  EXPECT_FALSE(state.ToggleRotation());  // its button is disabled
  EXPECT_FALSE(state.StartPong(m));

  state.Stop();
  EXPECT_EQ(m.AnimationMode, "loop");  // keeps its last value
  EXPECT_FALSE(state.Controls(m).stepTimerOn);
  EXPECT_TRUE(state.Controls(m).stepScrollEnabled);

  ASSERT_TRUE(state.ToggleRotation());
  ControlStates rotating = state.Controls(m);
  EXPECT_EQ(rotating.conrotCaption, "Stop Rotation");
  EXPECT_TRUE(rotating.rotationTimerOn && rotating.conrotEnabled && rotating.resetEnabled);
  EXPECT_FALSE(rotating.loopEnabled || rotating.pongEnabled || rotating.rotateEnabled);
  EXPECT_FALSE(state.StartLoop(m));

  // A reload while rotating keeps the rotation and still keeps Loop and Pong off.
  state.ResetForLoad();
  EXPECT_TRUE(state.Rotating());
  EXPECT_FALSE(state.Controls(m).loopEnabled);

  ASSERT_TRUE(state.ToggleRotation());
  EXPECT_EQ(state.Controls(m).conrotCaption, "Cont. &Rotate");
  EXPECT_TRUE(state.Controls(m).loopEnabled);
}

TEST(AnimationStateTest, OneStepCannotAnimateAndALoadStopsAnAnimation) {
  StructureModel one = Steps(1);
  AnimationState state;
  EXPECT_FALSE(state.Controls(one).loopEnabled);
  EXPECT_FALSE(state.Controls(one).pongEnabled);
  EXPECT_FALSE(state.StartLoop(one));
  EXPECT_EQ(one.AnimationMode, "");

  StructureModel m = Steps(4);
  ASSERT_TRUE(state.StartPong(m));
  EXPECT_EQ(m.AnimationMode, "ping");
  state.ResetForLoad();
  EXPECT_FALSE(state.Animating());
  EXPECT_FALSE(state.Controls(m).stepTimerOn);
  EXPECT_TRUE(state.Controls(m).resetEnabled);
}

TEST(VibrationPhasesTest, ExactlyTwentyPhasesOfOneCycle) {
  const std::vector<double> t = VibrationPhases();
  ASSERT_EQ(t.size(), 20U);
  EXPECT_EQ(t[0], 0.0);
  EXPECT_DOUBLE_EQ(t[19], 19.0 * std::numbers::pi / 10.0);
  EXPECT_DOUBLE_EQ(std::sin(t[5]), 1.0);
  EXPECT_DOUBLE_EQ(std::sin(t[15]), -1.0);
}

// Two atoms and three modes; mode m moves atom a along axis c by (m + 1) * (a + 1) * (c + 1) / 10.
VibrationTables Tables(std::int32_t modes = 3, std::int32_t atoms = 2) {
  VibrationTables v;
  v.ModeCount = modes;
  v.AtomCount = atoms;
  for (std::int32_t m = 0; m < modes; ++m) {
    v.ModeFrequency.push_back(100.0F * static_cast<float>(m + 1) + 34.2F);
    for (std::int32_t a = 0; a < atoms; ++a) {
      for (int c = 0; c < 3; ++c) {
        v.ModeVector.push_back(static_cast<float>((m + 1) * (a + 1) * (c + 1)) / 10.0F);
      }
    }
  }
  for (std::int32_t a = 0; a < atoms; ++a) {
    v.EqX.push_back(1.0F + static_cast<float>(a));
    v.EqY.push_back(-2.0F);
    v.EqZ.push_back(0.5F * static_cast<float>(a));
  }
  return v;
}

TEST(RebuildVibrationTest, RebuildsTwentyFramesOfTheChosenModeWithItsTitle) {
  StructureModel m = Steps(20, 2);
  m.ScaleFactor = 1.5F;
  m.FileX.assign(m.FileX.size(), 9.0F);
  const VibrationTables vib = Tables();
  ScriptedDialogs dialogs;
  ASSERT_TRUE(RebuildVibration(m, vib, "3 : Freq.= 334.2 (1/cm)", dialogs));
  EXPECT_TRUE(dialogs.messages.empty());

  const std::vector<double> phases = VibrationPhases();
  for (std::int32_t f = 0; f < 20; ++f) {
    EXPECT_EQ(m.StepTitle[static_cast<std::size_t>(f)], "Frequency of vibration =  334.2  (1/cm)");
    for (std::int32_t a = 0; a < 2; ++a) {
      const double s = std::sin(phases[static_cast<std::size_t>(f)]);
      const std::size_t i = m.Index(a, f);
      EXPECT_FLOAT_EQ(m.ViewX[i],
                      static_cast<float>(static_cast<double>(vib.EqX[static_cast<std::size_t>(a)]) +
                                         static_cast<double>(vib.Vector(2, a, 0)) * s));
      EXPECT_FLOAT_EQ(m.ViewY[i],
                      static_cast<float>(static_cast<double>(vib.EqY[static_cast<std::size_t>(a)]) +
                                         static_cast<double>(vib.Vector(2, a, 1)) * s));
      EXPECT_FLOAT_EQ(m.ViewZ[i],
                      static_cast<float>(static_cast<double>(vib.EqZ[static_cast<std::size_t>(a)]) +
                                         static_cast<double>(vib.Vector(2, a, 2)) * s));
    }
  }
  // Frames 1 and 11 are the equilibrium itself; frames 6 and 16 the largest swings.
  EXPECT_EQ(m.ViewX[m.Index(1, 0)], 2.0F);
  EXPECT_EQ(m.ViewY[m.Index(1, 0)], -2.0F);
  EXPECT_EQ(m.ViewZ[m.Index(1, 0)], 0.5F);
  EXPECT_EQ(m.ViewX[m.Index(1, 10)], 2.0F);
  EXPECT_EQ(m.ViewY[m.Index(1, 10)], -2.0F);
  EXPECT_EQ(m.ViewZ[m.Index(1, 10)], 0.5F);
  EXPECT_FLOAT_EQ(m.ViewX[m.Index(1, 5)], 2.6F);
  EXPECT_FLOAT_EQ(m.ViewX[m.Index(1, 15)], 1.4F);
  EXPECT_EQ(m.ScaleFactor, 1.5F);
  EXPECT_EQ(m.FileX[0], 9.0F);
}

// Turned side-on, enlarged and moved, the vibration on screen stays as it is when its frames
// are rebuilt (Loop, Pong or leaving the list rebuild them); another mode comes in that view.
TEST(RebuildVibrationTest, ARebuildKeepsTheViewMadeSinceTheLoad) {
  StructureModel m = Steps(20, 2);
  const VibrationTables vib = Tables();
  ScriptedDialogs dialogs;
  ASSERT_TRUE(RebuildVibration(m, vib, "3 : Freq.= 334.2 (1/cm)", dialogs));
  const StructureModel raw = m;
  RotateView(m, Axis::X, 90);
  RotateView(m, Axis::Y, 30);
  ScaleView(m, 1.5F);
  TranslateView(m, 1, -2, 0.5F);
  const StructureModel viewed = m;
  ASSERT_TRUE(RebuildVibration(m, vib, "3 : Freq.= 334.2 (1/cm)", dialogs));
  for (std::size_t i = 0; i < m.ViewX.size(); ++i) {
    EXPECT_NEAR(m.ViewX[i], viewed.ViewX[i], 1e-5F) << i;
    EXPECT_NEAR(m.ViewY[i], viewed.ViewY[i], 1e-5F) << i;
    EXPECT_NEAR(m.ViewZ[i], viewed.ViewZ[i], 1e-5F) << i;
  }
  // Mode 1 in that view is mode 1's raw frames turned, scaled and moved the same way.
  ASSERT_TRUE(RebuildVibration(m, vib, "1 : Freq.= 134.2 (1/cm)", dialogs));
  StructureModel expected = raw;
  ASSERT_TRUE(RebuildVibration(expected, vib, "1 : Freq.= 134.2 (1/cm)", dialogs));
  RotateView(expected, Axis::X, 90);
  RotateView(expected, Axis::Y, 30);
  ScaleView(expected, 1.5F);
  TranslateView(expected, 1, -2, 0.5F);
  for (std::size_t i = 0; i < m.ViewX.size(); ++i) {
    EXPECT_NEAR(m.ViewX[i], expected.ViewX[i], 1e-5F) << i;
    EXPECT_NEAR(m.ViewZ[i], expected.ViewZ[i], 1e-5F) << i;
  }
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST(RebuildVibrationTest, ThreeDigitItemSelectsItsOwnMode) {
  StructureModel m = Steps(20, 1);
  const VibrationTables vib = Tables(120, 1);
  ScriptedDialogs dialogs;
  ASSERT_TRUE(RebuildVibration(m, vib, "112 : Freq.= 11234.2 (1/cm)", dialogs));
  EXPECT_FLOAT_EQ(m.ViewX[m.Index(0, 5)], 1.0F + 11.2F);
  EXPECT_EQ(m.StepTitle[0], "Frequency of vibration =  11234.2  (1/cm)");
}

TEST(RebuildVibrationTest, FewerLoadedStepsRebuildOnlyThoseFrames) {
  StructureModel m = Steps(5, 2);
  ScriptedDialogs dialogs;
  ASSERT_TRUE(RebuildVibration(m, Tables(), "1 : Freq.= 134.2 (1/cm)", dialogs));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(m.StepTitle[4], "Frequency of vibration =  134.2  (1/cm)");
  EXPECT_NEAR(m.ViewX[m.Index(0, 4)], 1.0 + 0.1 * std::sin(4 * std::numbers::pi / 10), 1e-6);
}

TEST(RebuildVibrationTest, ListTextsThatNameNoVibrationChangeNothing) {
  const struct {
    std::string text;
    bool message;
  } cases[] = {{"", false},     {"   ", false}, {"4 : Freq.= 1 (1/cm)", true},
               {"0 : x", true}, {"two", true},  {"1.5 : x", true},
               {"-1 : x", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    StructureModel m = Steps(20, 2);
    const StructureModel before = m;
    ScriptedDialogs dialogs;
    EXPECT_FALSE(RebuildVibration(m, Tables(), c.text, dialogs));
    EXPECT_EQ(m.ViewX, before.ViewX);
    EXPECT_EQ(m.StepTitle, before.StepTitle);
    ASSERT_EQ(dialogs.messages.size(), c.message ? 1U : 0U);
    if (c.message) {
      EXPECT_EQ(dialogs.messages[0].text,
                "Please choose one of the vibrations 1 to 3 from the list.");
    }
  }
}

TEST(RebuildVibrationTest, TablesOfAnotherMoleculeAreRefused) {
  StructureModel m = Steps(20, 3);  // three atoms loaded, tables for two
  const StructureModel before = m;
  ScriptedDialogs dialogs;
  EXPECT_FALSE(RebuildVibration(m, Tables(), "1 : Freq.= 134.2 (1/cm)", dialogs));
  ASSERT_EQ(dialogs.messages.size(), 1U);
  EXPECT_EQ(dialogs.messages[0].text,
            "The vibrations read last do not belong to the structure shown, so its frames cannot "
            "be rebuilt.");
  EXPECT_EQ(m.ViewX, before.ViewX);
}

}  // namespace
}  // namespace quorvel
