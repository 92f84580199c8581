#include "shell/ViewerMonitorLink.h"

#include <QPushButton>

#include "analysis/Picking.h"
#include "analysis/ui/MonitorFileWindow.h"
#include "analysis/ui/MonitorWindow.h"
#include "platform/QtConvert.h"
#include "platform/qt/WindowPlacement.h"
#include "viewer/ui/ViewerWindow.h"

namespace quorvel {

ViewerMonitorLink::ViewerMonitorLink(ViewerWindow& viewer, AppState& app, Ui ui)
    : viewer_(viewer), app_(app), ui_(ui), monitor_(std::make_unique<MonitorWindow>()) {
  MonitorViewer& self = *this;
  session_ = std::make_unique<MonitorSession>(app_, ui_.dialogs, self, *monitor_);
  monitor_->Hooks().exit = [this] { Track([this] { session_->ExitMonitor(); }); };
  monitor_->Hooks().createMonitorFile = [this] { OpenFileMonitor(); };

  connect(&viewer_, &ViewerWindow::picked, this,
          [this](double x, double y) { Track([=, this] { session_->PickAtPoint(x, y); }); });
  // A double click centres the view on the atom nearest to it, found as a pick finds it.
  connect(&viewer_, &ViewerWindow::centreRequested, this, [this](double x, double y) {
    if (HasShownStep(app_.model)) viewer_.CentreOn(NearestAtom(app_.model, x, y));
  });
  connect(&viewer_, &ViewerWindow::monitorRequested, this, [this] {
    const bool starting = !session_->Active();
    Track([this] { session_->ToggleMonitor(); });
    // Placed once shown, when the size of its frame is known.
    if (starting && session_->Active()) monitor_->PlaceBeside(viewer_);
  });
  connect(&viewer_, &ViewerWindow::clearMonitorRequested, this,
          [this] { Track([this] { session_->ClearMonitor(); }); });
  // The monitor windows belong to the viewer; none of them stays behind when it closes.
  connect(&viewer_, &ViewerWindow::closed, this, [this] {
    EndMonitoring();
    if (fileMonitor_) fileMonitor_->close();
  });
  MonitorHook& hook = *this;
  viewer_.SetMonitorHook(&hook, this);
}

ViewerMonitorLink::~ViewerMonitorLink() = default;

void ViewerMonitorLink::EndMonitoring() {
  Track([this] { session_->EndMonitoring(); });
}

ViewerMonitorLink::Measured ViewerMonitorLink::NowMeasured() const {
  const PickState& p = app_.picks;
  if (!p.MonitorActive) return {};
  return {true, p.MonitorLevel, p.PickSlot};
}

void ViewerMonitorLink::Track(const std::function<void()>& step) {
  const Measured before = NowMeasured();
  step();
  if (NowMeasured() != before) emit monitorChanged();
}

void ViewerMonitorLink::OnDrawn(const StructureModel& model, Canvas& canvas) {
  Track([&] { session_->OnDrawn(model, canvas); });
}

void ViewerMonitorLink::OpenFileMonitor() {
  if (fileMonitor_ && fileMonitor_->isVisible()) {
    fileMonitor_->raise();
    fileMonitor_->activateWindow();
    return;
  }
  // A fresh window each time, as the window starts afresh every time it opens.
  fileMonitor_ = std::make_unique<MonitorFileWindow>(app_, ui_);
  fileMonitor_->show();
  MoveBeside(*fileMonitor_, viewer_);
}

void ViewerMonitorLink::SetMonitorCaption(const std::string& caption) {
  viewer_.MonitorButton()->setText(Q(caption));
}

void ViewerMonitorLink::EnableClearButton(bool enabled) {
  viewer_.ClearMonitorButton()->setEnabled(enabled);
}

void ViewerMonitorLink::Redraw() { viewer_.RedrawView(); }

Canvas& ViewerMonitorLink::Picture() { return viewer_.Picture(); }

}  // namespace quorvel
