#pragma once
// What an operation needs to talk to the user: message boxes, the status window and the
// busy pointer. Windows pass their real ones; tests and the batch tool pass their own.

#include "platform/BusyPointer.h"
#include "platform/Dialogs.h"
#include "platform/Progress.h"

namespace quorvel {

struct Ui {
  Dialogs& dialogs;
  Progress& progress;
  BusyIndicator& busy;
};

}  // namespace quorvel
