#pragma once
// Plugs picking, the geometry monitor and the monitor file into a viewer window: the
// viewer's picks, "&Monitor" and "Cl&ear Mon" call in here, every drawing ends with the
// monitor update, and closing the viewer ends the monitor and closes the monitor windows. The
// link must not outlive its viewer; when it goes first, the viewer's signals and drawings no
// longer reach it.

#include <QObject>
#include <array>
#include <functional>
#include <memory>

#include "analysis/MonitorSession.h"
#include "model/AppState.h"
#include "platform/Ui.h"

namespace quorvel {

class ViewerWindow;
class MonitorFileWindow;
class MonitorWindow;

class ViewerMonitorLink : public QObject, private MonitorViewer, private MonitorHook {
  Q_OBJECT

 public:
  ViewerMonitorLink(ViewerWindow& viewer, AppState& app, Ui ui);
  ~ViewerMonitorLink() override;

  MonitorSession& Session() { return *session_; }
  MonitorWindow& Monitor() { return *monitor_; }
  // The monitor file window, or nullptr while none is open.
  MonitorFileWindow* FileMonitorWindow() const { return fileMonitor_.get(); }
  // "&Create Monitor File" of the monitor window: opens the file window beside the viewer,
  // or brings the open one to the front.
  void OpenFileMonitor();
  // For the editing operations that reload the structure.
  void EndMonitoring();

 signals:
  // The monitor was switched on or off, or the atoms it measures changed while it runs.
  void monitorChanged();

 private:
  // What the monitor measures: nothing while it is off, else its level and atoms.
  struct Measured {
    bool on = false;
    std::int32_t level = 0;
    std::array<std::int32_t, 4> atoms = {};
    bool operator==(const Measured&) const = default;
  };
  Measured NowMeasured() const;
  // Runs a step of the monitor and tells whoever follows it when what it measures changed.
  void Track(const std::function<void()>& step);
  // MonitorHook: the session's update at the end of every drawing, which switches the
  // monitor off after a reload took its atoms.
  void OnDrawn(const StructureModel& model, Canvas& canvas) override;

  // MonitorViewer over the viewer window.
  void SetMonitorCaption(const std::string& caption) override;
  void EnableClearButton(bool enabled) override;
  void Redraw() override;
  Canvas& Picture() override;

  ViewerWindow& viewer_;
  AppState& app_;
  Ui ui_;
  std::unique_ptr<MonitorWindow> monitor_;
  std::unique_ptr<MonitorSession> session_;
  std::unique_ptr<MonitorFileWindow> fileMonitor_;
};

}  // namespace quorvel
