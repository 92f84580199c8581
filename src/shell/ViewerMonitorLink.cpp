#include "shell/ViewerMonitorLink.h"

#include <QEvent>
#include <QPushButton>

#include "analysis/BondEditing.h"
#include "analysis/ui/MonitorFileWindow.h"
#include "analysis/ui/MonitorWindow.h"
#include "analysis/ui/WindowPlacement.h"
#include "platform/QtConvert.h"
#include "viewer/ui/ViewerWindow.h"

namespace quorvel {

ViewerMonitorLink::ViewerMonitorLink(ViewerWindow& viewer, AppState& app, Ui ui)
    : viewer_(viewer), app_(app), ui_(ui), monitor_(std::make_unique<MonitorWindow>()) {
  MonitorViewer& self = *this;
  session_ = std::make_unique<MonitorSession>(app_, ui_.dialogs, self, *monitor_);
  monitor_->Hooks().exit = [this] { session_->ExitMonitor(); };
  monitor_->Hooks().createMonitorFile = [this] { OpenFileMonitor(); };

  ViewerHooks& hooks = viewer_.Hooks();
  hooks.pick = [this](double x, double y) { session_->PickAtPoint(x, y); };
  hooks.monitor = [this] {
    const bool starting = !session_->Active();
    session_->ToggleMonitor();
    // Placed once shown, when the size of its frame is known.
    if (starting && session_->Active()) monitor_->PlaceBeside(viewer_);
  };
  hooks.clearMonitor = [this] { session_->ClearMonitor(); };
  hooks.makeBond = [this] { MakeBond(app_, ui_, [this] { Redraw(); }); };
  hooks.deleteBond = [this] { DeleteBond(app_, ui_, [this] { Redraw(); }); };
  viewer_.SetMonitorHook(session_.get());
  viewer_.installEventFilter(this);
}

ViewerMonitorLink::~ViewerMonitorLink() {
  viewer_.removeEventFilter(this);
  viewer_.SetMonitorHook(nullptr);
  ViewerHooks& hooks = viewer_.Hooks();
  hooks.pick = nullptr;
  hooks.monitor = nullptr;
  hooks.clearMonitor = nullptr;
  hooks.makeBond = nullptr;
  hooks.deleteBond = nullptr;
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
  MoveOnScreen(*fileMonitor_, viewer_.frameGeometry().topRight() + QPoint(1, 0), viewer_);
}

bool ViewerMonitorLink::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &viewer_ && event->type() == QEvent::Close) {
    // The monitor windows belong to the viewer; none of them stays behind when it closes.
    session_->EndMonitoring();
    if (fileMonitor_) fileMonitor_->close();
  }
  return QObject::eventFilter(watched, event);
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
