#include "viewer/Animation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "model/VibrationFrames.h"
#include "model/numbers.h"
#include "viewer/ViewNumbers.h"

namespace quorvel {

std::int32_t AnimationTick(StructureModel& model) {
  const std::int64_t n = model.StepCount;
  if (n < 1) return model.CurrentStep;
  // The rules read in step numbers 1..n; v is the step scroll bar's value.
  const std::int64_t v = static_cast<std::int64_t>(model.CurrentStep) + 1;
  std::string& mode = model.AnimationMode;

  std::int64_t next = (mode == kModeLoop && v < n) ? v + 1 : 1;
  if (mode == kModePing) {
    next = std::min(v + 1, n);
    if (next == n) mode = kModePong;
  } else if (mode == kModePong) {
    next = std::max<std::int64_t>(v - 1, 1);
    if (next == 1) mode = kModePing;
  }
  model.CurrentStep = static_cast<std::int32_t>(std::clamp<std::int64_t>(next, 1, n) - 1);
  return model.CurrentStep;
}

void AnimationState::ResetForLoad() {
  animating_ = false;
  speed_ = kMaxSpeed;
}

bool AnimationState::Start(StructureModel& model, const char* mode) {
  if (animating_ || rotating_ || model.StepCount < 2) return false;
  model.AnimationMode = mode;
  animating_ = true;
  return true;
}

bool AnimationState::StartLoop(StructureModel& model) { return Start(model, kModeLoop); }
bool AnimationState::StartPong(StructureModel& model) { return Start(model, kModePing); }

void AnimationState::Stop() { animating_ = false; }

bool AnimationState::ToggleRotation() {
  if (animating_) return false;
  rotating_ = !rotating_;
  return true;
}

void AnimationState::SetSpeed(int scrollValue) {
  speed_ = std::clamp(scrollValue, kMinSpeed, kMaxSpeed);
}

ControlStates AnimationState::Controls(const StructureModel& model) const {
  ControlStates s;
  // Loop and Pong also stay off while rotating, so the two timers never run together, even
  // after a reload re-enabled the animation buttons.
  const bool canAnimate = !animating_ && !rotating_ && model.StepCount > 1;
  s.stepScrollEnabled = !animating_;
  s.loopEnabled = canAnimate;
  s.pongEnabled = canAnimate;
  s.stopEnabled = animating_;
  s.resetEnabled = !animating_;
  s.rotateEnabled = !rotating_;
  s.conrotEnabled = !animating_;
  s.conrotCaption = rotating_ ? kStopRotationCaption : kConrotCaption;
  s.vibrationListEnabled = !animating_;
  s.stepTimerOn = animating_;
  s.stepTimerInterval = IntervalMs();
  s.rotationTimerOn = rotating_;
  return s;
}

bool RebuildVibration(StructureModel& model, const VibrationTables& vib, std::string_view listText,
                      Dialogs& dialogs, double amplitude) {
  if (listText.find_first_not_of(' ') == std::string_view::npos) return false;
  const std::int32_t k = ReadModeNumber(listText);
  if (k < 1 || k > vib.ModeCount) {
    dialogs.Inform("Please choose one of the vibrations 1 to " + IntegerText(vib.ModeCount) +
                   " from the list.");
    return false;
  }
  const auto atoms = static_cast<std::size_t>(model.AtomCount);
  const auto modes = static_cast<std::size_t>(vib.ModeCount);
  const bool fits =
      model.AtomCount > 0 && model.StepCount > 0 && vib.AtomCount == model.AtomCount &&
      vib.EqX.size() >= atoms && vib.EqY.size() >= atoms && vib.EqZ.size() >= atoms &&
      vib.ModeFrequency.size() >= modes && vib.ModeVector.size() >= modes * atoms * 3 &&
      model.StepTitle.size() >= static_cast<std::size_t>(model.StepCount) &&
      model.ViewX.size() >= atoms * static_cast<std::size_t>(model.StepCount);
  if (!fits) {
    dialogs.Inform(
        "The vibrations read last do not belong to the structure shown, so its frames "
        "cannot be rebuilt.");
    return false;
  }

  const std::int32_t mode = k - 1;
  const std::string title = VibrationTitle(vib.ModeFrequency[static_cast<std::size_t>(mode)]);
  std::int32_t frame = 0;
  for (const double t : VibrationPhases()) {
    if (frame >= model.StepCount) break;  // steps were removed since the file was written
    for (std::int32_t i = 0; i < model.AtomCount; ++i) {
      const std::size_t idx = model.Index(i, frame);
      const auto p = VibrationFramePosition(vib, mode, i, t, amplitude);
      // In the view the user made since the load, as the frames read from the file are.
      const Vector3 v = model.Placement.Apply(Vector3{p[0], p[1], p[2]});
      model.ViewX[idx] = static_cast<float>(v[0]);
      model.ViewY[idx] = static_cast<float>(v[1]);
      model.ViewZ[idx] = static_cast<float>(v[2]);
    }
    model.StepTitle[static_cast<std::size_t>(frame)] = title;
    ++frame;
  }
  return true;
}

std::optional<double> ReadAmplitude(std::string_view text) {
  std::size_t used = 0;
  const double a = ReadLeadingNumber(text, &used);
  if (used == 0 || text.find_first_not_of(" \t", used) != std::string_view::npos)
    return std::nullopt;
  // A little tolerance, so "0.1" typed is within the range however it rounds.
  if (a < kMinAmplitude - 1e-9 || a > kMaxAmplitude + 1e-9) return std::nullopt;
  return a;
}

}  // namespace quorvel
