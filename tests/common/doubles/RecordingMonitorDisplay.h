#pragma once
// The monitor window for tests: whether it is shown, and the values of its last update.

#include "analysis/MonitorSession.h"

namespace quorvel {

class RecordingMonitorDisplay : public MonitorDisplay {
 public:
  bool shown = false;
  int updates = 0;
  MonitorValues values;
  void ShowMonitor() override { shown = true; }
  void CloseMonitor() override { shown = false; }
  void ShowValues(const MonitorValues& v) override {
    values = v;
    ++updates;
  }
};

}  // namespace quorvel
