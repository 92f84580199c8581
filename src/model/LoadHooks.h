#pragma once
// The pieces of a load that belong to the viewer window: resetting its controls, showing
// the file name and step title, and the final redraw. The viewer implements them; tests and
// the batch tool use NoLoadHooks.

#include <cstdint>
#include <string>

namespace quorvel {

class LoadHooks {
 public:
  virtual ~LoadHooks() = default;
  // Start of a load: scroll bars enabled and reset, Loop/Pong enabled, Stop disabled, the
  // drawing area cleared with white drawing colour and width 2, step label "1"; a running
  // animation is stopped.
  virtual void ResetViewerControls() {}
  virtual void ClearPicks() {}
  virtual void ShowFileName(const std::string& /*path*/) {}
  // After the steps are read: the step scroll bar's maximum and the title of step 1.
  virtual void StepsRead(std::int32_t /*stepCount*/, const std::string& /*firstTitle*/) {}
  // The viewing box: the drawing area's logical coordinate system.
  virtual void SetViewingBox(double /*left*/, double /*top*/, double /*width*/, double /*height*/) {
  }
  virtual void EnableAnimation(bool /*enabled*/) {}
  virtual void Redraw() {}
};

class NoLoadHooks final : public LoadHooks {};

}  // namespace quorvel
