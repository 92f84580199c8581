#pragma once
// What the program's operations and windows are given, for a test: the program state and a
// Ui of recording doubles. A fixture derives from it, so the code under test and the checks
// share one set.

#include "model/AppState.h"
#include "platform/Ui.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"

namespace quorvel::test {

template <class ProgressT = RecordingProgress>
struct SessionUnderTest {
  AppState app;
  ScriptedDialogs dialogs;
  ProgressT progress;
  CountingBusy busy;
  Ui ui{dialogs, progress, busy};
};

}  // namespace quorvel::test
