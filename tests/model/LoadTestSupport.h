#pragma once
// Support for the load tests: files written into a temporary directory, and hooks, progress
// and dialogs that write everything they are told into one log, so the order of a load's
// steps can be checked.

#include <functional>
#include <string>
#include <vector>

#include "common/TempFiles.h"
#include "model/AppState.h"
#include "model/LoadHooks.h"
#include "model/LoadStructureFile.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"

namespace quorvel::testing {

using test_files::TempDir;

using Log = std::vector<std::string>;

class LoggingHooks : public LoadHooks {
 public:
  explicit LoggingHooks(Log& log) : log_(log) {}
  void ResetViewerControls() override { log_.push_back("ResetViewerControls"); }
  void ClearPicks() override { log_.push_back("ClearPicks"); }
  void ShowFileName(const std::string& path) override { log_.push_back("ShowFileName " + path); }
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

  std::vector<double> box;

 private:
  Log& log_;
};

class LoggingProgress : public RecordingProgress {
 public:
  explicit LoggingProgress(Log& log) : log_(log) {}
  void Show() override {
    RecordingProgress::Show();
    log_.push_back("Show");
  }
  void SetText(const std::string& text) override {
    RecordingProgress::SetText(text);
    log_.push_back("Text " + text);
  }
  void Hide() override {
    RecordingProgress::Hide();
    log_.push_back("Hide");
  }

 private:
  Log& log_;
};

class LoggingDialogs : public ScriptedDialogs {
 public:
  explicit LoggingDialogs(Log& log) : log_(log) {}
  Answer Message(const MessageRequest& request) override {
    log_.push_back("Message " + request.text);
    if (onMessage) onMessage();
    return ScriptedDialogs::Message(request);
  }

  // Called while a message is "on screen", to look at the state at that moment.
  std::function<void()> onMessage;

 private:
  Log& log_;
};

// One load of a file with everything recorded.
struct LoadRun {
  Log log;
  AppState app;
  LoggingDialogs dialogs{log};
  LoggingProgress progress{log};
  CountingBusy busy;
  LoggingHooks hooks{log};
  Ui ui{dialogs, progress, busy};
  bool loaded = false;

  explicit LoadRun(const std::string& path) { app.CurrentFile = path; }
  LoadRun& Run() {
    loaded = LoadStructureFile(app, ui, hooks);
    return *this;
  }
  const StructureModel& Model() const { return app.model; }
};

}  // namespace quorvel::testing
