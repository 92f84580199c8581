#include "shell/ViewerSession.h"

#include "shell/ViewerEditingLink.h"
#include "shell/ViewerGridLink.h"
#include "shell/ViewerMonitorLink.h"
#include "shell/ViewerPlotLink.h"
#include "viewer/ui/ViewerWindow.h"

namespace quorvel {

ViewerSession::ViewerSession(AppState& app, Ui ui, std::string workDirectory)
    : app_(app),
      viewer_(std::make_unique<ViewerWindow>(app, ui)),
      monitorLink_(std::make_unique<ViewerMonitorLink>(*viewer_, app, ui)),
      plotLink_(std::make_unique<ViewerPlotLink>(*viewer_, app, ui)),
      gridLink_(std::make_unique<ViewerGridLink>(*viewer_, app, ui)) {
  // The plot offers the monitor's values while it runs, and only then.
  connect(monitorLink_.get(), &ViewerMonitorLink::monitorChanged, plotLink_.get(),
          &ViewerPlotLink::MonitorChanged);
  ViewerMonitorLink* monitor = monitorLink_.get();
  editingLink_ = std::make_unique<ViewerEditingLink>(
      *viewer_, app, ui, [monitor] { monitor->EndMonitoring(); }, std::move(workDirectory));
}

ViewerSession::ViewerSession(std::unique_ptr<AppState> ownState, Ui ui, std::string workDirectory)
    : ViewerSession(*ownState, ui, std::move(workDirectory)) {
  ownState_ = std::move(ownState);
}

ViewerSession::~ViewerSession() = default;

}  // namespace quorvel
