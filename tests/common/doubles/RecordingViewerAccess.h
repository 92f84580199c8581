#pragma once
// A viewer for the operations that work through ViewerAccess: it loads through
// LoadStructureFile, draws with DrawStructure into a real image canvas, and records what it
// was asked to do.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/ViewerAccess.h"
#include "common/doubles/FailingSaveCanvas.h"
#include "common/doubles/RecordingLoadHooks.h"
#include "model/AppState.h"
#include "model/LoadStructureFile.h"
#include "viewer/DisplaySettings.h"
#include "viewer/Renderer.h"

namespace quorvel {

class RecordingViewerAccess : public ViewerAccess {
 public:
  RecordingViewerAccess(AppState& app, Ui& ui) : app_(app), ui_(ui), canvas(400, 300) {
    canvas.SetCoordinates(-3, 3, 6, -6);
  }

  void EndMonitoring() override {
    log.push_back("EndMonitoring");
    if (app_.picks.MonitorActive) {
      app_.picks.MonitorActive = false;
      app_.picks.MonitorLevel = 0;
      app_.picks.PickCount = 0;
    }
  }
  void LoadCurrentFile() override {
    log.push_back("Load " + app_.CurrentFile);
    RecordingLoadHooks hooks;
    loaded = LoadStructureFile(app_, ui_, hooks);
    if (hooks.shownFileName) shownFileName = *hooks.shownFileName;
  }
  void ShowFileName(const std::string& shown) override { shownFileName = shown; }
  void ShowRestoredSequence() override {
    log.push_back("ShowRestored " + app_.CurrentFile);
    RecordingLoadHooks hooks;
    ShowLoadedModel(app_, hooks);
    if (hooks.shownFileName) shownFileName = *hooks.shownFileName;
  }
  void ShowStep(std::int32_t step) override {
    log.push_back("ShowStep " + std::to_string(step));
    app_.model.CurrentStep = step;
    Redraw();
  }
  void Redraw() override {
    ++redraws;
    DrawStructure(app_.model, settings, Picture());
  }
  Canvas& Picture() override { return canvas; }
  PixelSize PictureSize() override { return {canvas.PixelWidth(), canvas.PixelHeight()}; }
  void SetPictureSize(PixelSize size) override {
    log.push_back("SetPictureSize " + std::to_string(size.width) + "x" +
                  std::to_string(size.height));
    canvas.Resize(size.width, size.height);
  }
  void HoldTimers(bool hold) override {
    log.push_back(hold ? "HoldTimers" : "ReleaseTimers");
    timersHeld = hold;
  }

  std::vector<std::string> log;
  std::string shownFileName;  // what the file name label shows
  bool loaded = false;
  bool timersHeld = false;
  int redraws = 0;
  DisplaySettings settings;

 private:
  AppState& app_;
  Ui& ui_;

 public:
  FailingSaveCanvas canvas;
};

}  // namespace quorvel
