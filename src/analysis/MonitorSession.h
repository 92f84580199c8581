#pragma once
// The geometry monitor as the viewer drives it: picks on the drawing area, the "&Monitor" /
// "Stop &Monitor" button, "Cl&ear Mon", the monitor window's "E&xit", ending the monitor
// before a reload, and the update at the end of every drawing. The session knows the viewer
// and the monitor window only through the two small interfaces below, so all of it runs
// without a screen.

#include <string>

#include "analysis/GeometryMonitor.h"
#include "model/AppState.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "viewer/Renderer.h"

namespace quorvel {

inline constexpr const char* kMonitorCaption = "&Monitor";
inline constexpr const char* kStopMonitorCaption = "Stop &Monitor";
inline constexpr const char* kTooFewPicksMessage =
    "Please click on 2, 3 or 4 different atoms\n\rand then click on Monitor.";

// What the monitor needs of the viewer window.
class MonitorViewer {
 public:
  virtual ~MonitorViewer() = default;
  virtual void SetMonitorCaption(const std::string& caption) = 0;  // CmdMonitor
  virtual void EnableClearButton(bool enabled) = 0;                // Command10
  virtual void Redraw() = 0;                                       // DrawStructure
  virtual Canvas& Picture() = 0;                                   // Picture1
};

// The monitor window as the session sees it.
class MonitorDisplay {
 public:
  virtual ~MonitorDisplay() = default;
  virtual void ShowMonitor() = 0;
  virtual void CloseMonitor() = 0;
  virtual void ShowValues(const MonitorValues& values) = 0;
};

class MonitorSession : public MonitorHook {
 public:
  MonitorSession(AppState& app, Dialogs& dialogs, MonitorViewer& viewer, MonitorDisplay& display)
      : app_(app), dialogs_(dialogs), viewer_(viewer), display_(display) {}

  // A mouse press on the drawing area at (x, y) in its logical coordinates.
  void PickAtPoint(double x, double y);
  // CmdMonitor: switches the monitor on (with two, three or four picks) or off.
  void ToggleMonitor();
  // Command10 "Cl&ear Mon": empties the picks and redraws.
  void ClearMonitor();
  // "E&xit" of the monitor window, and closing that window through its frame: the monitor
  // ends and the picks are emptied; the labels go at the next drawing.
  void ExitMonitor();
  // Used before the structure is reloaded: the monitor is switched off if it is on.
  void EndMonitoring();

  // The monitor update, called at the end of every drawing: the values of the step drawn
  // while the monitor is on, then the pick labels. A reload resets the pick state and
  // empties the slots under a running monitor; the next drawing then switches the monitor
  // off (window, caption, "Cl&ear Mon") instead of computing.
  void OnDrawn(const StructureModel& model, Canvas& canvas) override;

  // On: the window is shown and the button reads "Stop &Monitor".
  bool Active() const { return on_; }

 private:
  void SwitchOff();
  bool MonitoredSlotsHoldAtoms(const StructureModel& model) const;

  AppState& app_;
  Dialogs& dialogs_;
  MonitorViewer& viewer_;
  MonitorDisplay& display_;
  bool on_ = false;  // what the window and the button show; a load may clear MonitorActive
};

}  // namespace quorvel
