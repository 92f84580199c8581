#pragma once
// Support for the load tests: files written into a temporary directory, and one load run with
// hooks, progress and dialogs that write everything they are told into one log, so the order
// of a load's steps can be checked.

#include <string>
#include <vector>

#include "common/TempFiles.h"
#include "common/doubles/LoggingDialogs.h"
#include "common/doubles/LoggingProgress.h"
#include "common/doubles/RecordingLoadHooks.h"
#include "model/AppState.h"
#include "model/LoadHooks.h"
#include "model/LoadStructureFile.h"
#include "platform/doubles/RecordingProgress.h"

namespace quorvel::test {

using Log = std::vector<std::string>;

// One load of a file with everything recorded.
struct LoadRun {
  Log log;
  AppState app;
  LoggingDialogs dialogs{log};
  LoggingProgress progress{log};
  CountingBusy busy;
  RecordingLoadHooks hooks{log};
  Ui ui{dialogs, progress, busy};
  bool loaded = false;

  explicit LoadRun(const std::string& path) { app.CurrentFile = path; }
  LoadRun& Run() {
    loaded = LoadStructureFile(app, ui, hooks);
    return *this;
  }
  const StructureModel& Model() const { return app.model; }
};

}  // namespace quorvel::test
