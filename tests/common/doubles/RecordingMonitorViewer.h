#pragma once
// The viewer as the monitor sees it, for tests: draws with DrawStructure into a recording
// canvas, passing the monitor hook, and keeps the caption and the "Cl&ear Mon" state.

#include <string>
#include <vector>

#include "analysis/MonitorSession.h"
#include "model/AppState.h"
#include "platform/doubles/RecordingCanvas.h"
#include "viewer/Renderer.h"

namespace quorvel {

class RecordingMonitorViewer : public MonitorViewer {
 public:
  explicit RecordingMonitorViewer(AppState& app) : app_(app) {}
  std::string caption = kMonitorCaption;
  bool clearEnabled = true;
  int redraws = 0;
  RecordingCanvas canvas;
  MonitorHook* hook = nullptr;

  void SetMonitorCaption(const std::string& c) override { caption = c; }
  void EnableClearButton(bool enabled) override { clearEnabled = enabled; }
  void Redraw() override {
    ++redraws;
    DrawStructure(app_.model, DisplaySettings{}, canvas, hook);
  }
  Canvas& Picture() override { return canvas; }

  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (const DrawOp& op : canvas.OfKind(DrawOp::Kind::Text)) out.push_back(op.text);
    return out;
  }

 private:
  AppState& app_;
};

}  // namespace quorvel
