#pragma once
// Load hooks for tests: write every call into a log (the test's own, shared with other
// doubles so the order of a load's steps shows, or one of their own), and keep the viewing
// box and the file name last shown.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/LoadHooks.h"

namespace quorvel {

class RecordingLoadHooks : public LoadHooks {
 public:
  RecordingLoadHooks() : log_(ownLog_) {}
  explicit RecordingLoadHooks(std::vector<std::string>& log) : log_(log) {}

  void ResetViewerControls() override { log_.push_back("ResetViewerControls"); }
  void ClearPicks() override { log_.push_back("ClearPicks"); }
  void ShowFileName(const std::string& path) override {
    shownFileName = path;
    log_.push_back("ShowFileName " + path);
  }
  void StepsRead(std::int32_t steps, const std::string& title) override {
    log_.push_back("StepsRead " + std::to_string(steps) + " [" + title + "]");
  }
  void SetViewingBox(double left, double top, double width, double height) override {
    box = {left, top, width, height};
    log_.push_back("SetViewingBox");
  }
  void EnableAnimation(bool enabled) override {
    log_.push_back(enabled ? "EnableAnimation on" : "EnableAnimation off");
  }
  void Redraw() override { log_.push_back("Redraw"); }

  std::vector<double> box;                   // left, top, width, height
  std::optional<std::string> shownFileName;  // unset until ShowFileName

 private:
  std::vector<std::string> ownLog_;
  std::vector<std::string>& log_;
};

}  // namespace quorvel
