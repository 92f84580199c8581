#pragma once
// Playing the steps (loop and ping-pong), continuous rotation, and rebuilding the frames of
// another vibration. The step number and the animation mode live in the model (CurrentStep,
// AnimationMode); AnimationState holds what the two timers of the viewer need and derives
// the enabled state of every control from it, so the window only applies ControlStates.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/StructureModel.h"
#include "model/VibrationFrames.h"
#include "model/VibrationTables.h"
#include "platform/Dialogs.h"

namespace quorvel {

inline constexpr const char* kModeLoop = "loop";
inline constexpr const char* kModePing = "ping";  // running forwards
inline constexpr const char* kModePong = "pong";  // running backwards

inline constexpr const char* kConrotCaption = "Cont. &Rotate";
inline constexpr const char* kStopRotationCaption = "Stop Rotation";

// One tick of the step timer: sets model.CurrentStep (and turns AnimationMode at the ends of
// a ping-pong pass) by the loop/ping/pong rules and returns the new CurrentStep. With 3 steps,
// loop from step 2 shows 3, 1, 2, 3, 1; ping from step 3 shows 3, 2, 1, 2, 3, 2. With no
// steps nothing changes. The caller shows the step's title and redraws.
std::int32_t AnimationTick(StructureModel& model);

// The enabled state of the viewer's controls, and the timers, for the present state.
struct ControlStates {
  bool stepScrollEnabled = true;  // HScroll1
  bool loopEnabled = false;       // "L&oop" (Command5)
  bool pongEnabled = false;       // "&Pong" (Command6)
  bool stopEnabled = false;       // "Stop &Animation" (Command7)
  bool resetEnabled = true;       // "D&isplay Reset" (Cmdreset)
  bool rotateEnabled = true;      // "&CCW" (Cmdrotate) and "C&W" (Command9)
  bool conrotEnabled = true;      // "Cont. &Rotate" (Cmdconrot)
  std::string conrotCaption = kConrotCaption;
  bool vibrationListEnabled = true;  // Combo1, when it is shown
  bool stepTimerOn = false;          // Timer2
  int stepTimerInterval = 1;         // ms
  bool rotationTimerOn = false;      // Timer1, 100 ms
};

class AnimationState {
 public:
  static constexpr int kMinSpeed = 0;
  static constexpr int kMaxSpeed = 500;
  static constexpr int kRotationIntervalMs = 100;

  // After every load: the animation stops (a running one would keep forcing step 1), the
  // speed goes back to 500 (1 ms). A continuous rotation keeps running. The load itself sets
  // AnimationMode to the empty text and CurrentStep to the first step.
  void ResetForLoad();

  // "L&oop" and "&Pong": AnimationMode = "loop" / "ping"; play on from the step shown.
  // Refused (false) while rotating, while already animating, or with fewer than 2 steps.
  bool StartLoop(StructureModel& model);
  bool StartPong(StructureModel& model);
  // "Stop &Animation": AnimationMode keeps its last value.
  void Stop();
  // "Cont. &Rotate" / "Stop Rotation". Refused (false) while animating.
  bool ToggleRotation();

  // The speed scroll bar HScroll3 (clamped to 0..500); the step interval is 501 - value ms.
  void SetSpeed(int scrollValue);
  int Speed() const { return speed_; }
  int IntervalMs() const { return 501 - speed_; }

  bool Animating() const { return animating_; }
  bool Rotating() const { return rotating_; }

  ControlStates Controls(const StructureModel& model) const;

 private:
  bool Start(StructureModel& model, const char* mode);
  bool animating_ = false;
  bool rotating_ = false;
  int speed_ = kMaxSpeed;
};

// The vibration list lost the focus: rebuilds the frames for the vibration whose 1-based
// number starts `listText` («2 : Freq.= 834.2 (1/cm)» -> vibration 2). Frame f gets the
// equilibrium structure plus the mode vector times sin t; titles as VibrationTitle. The frames
// are shown in the view made since the load (its centring, turns, shifts and scaling, as the
// model's Placement holds them), so the vibration keeps the orientation the user chose;
// ScaleFactor, file coordinates and bonds stay. When fewer frames are loaded than the animation has
// (steps removed since), only the loaded ones are rebuilt. An empty text does nothing; a number
// that names no vibration, or tables that do not fit the loaded atoms, give a message and change
// nothing. Returns true when the frames were rebuilt and the view must be redrawn.
// `amplitude` scales the displacement (VibrationFramePosition).
bool RebuildVibration(StructureModel& model, const VibrationTables& vib, std::string_view listText,
                      Dialogs& dialogs, double amplitude = kDefaultAmplitude);

inline constexpr const char* kAmplitudeRangeMessage =
    "Please enter an amplitude from 0.1 to 2 (1 moves the atoms by the whole normal coordinate).";

// The amplitude typed in the box, when it reads as a number from kMinAmplitude to
// kMaxAmplitude.
std::optional<double> ReadAmplitude(std::string_view text);

}  // namespace quorvel
