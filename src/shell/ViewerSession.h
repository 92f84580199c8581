#pragma once
// One viewer window with everything that plugs into it: the geometry monitor, the plots, a
// grid's map and the editing operations. The session owns them all; the links go before the viewer
// they reach into, so none of them ever sees a viewer that is gone, and the viewer's signals stop
// reaching each link as it goes.

#include <QObject>
#include <memory>
#include <string>

#include "model/AppState.h"
#include "platform/Ui.h"

namespace quorvel {

class ViewerEditingLink;
class ViewerGridLink;
class ViewerMonitorLink;
class ViewerPlotLink;
class ViewerWindow;

class ViewerSession : public QObject {
  Q_OBJECT

 public:
  // A fresh viewer on `app` (it loads CurrentFile at its first paint) with its links. The
  // edits' work files go to `workDirectory` (empty: the program's work folder).
  ViewerSession(AppState& app, Ui ui, std::string workDirectory = {});
  // The same on a state of the session's own, for a viewer beside others.
  ViewerSession(std::unique_ptr<AppState> ownState, Ui ui, std::string workDirectory);
  ~ViewerSession() override;

  AppState& State() const { return app_; }
  ViewerWindow& Viewer() const { return *viewer_; }
  ViewerMonitorLink& MonitorLink() const { return *monitorLink_; }
  ViewerPlotLink& PlotLink() const { return *plotLink_; }
  ViewerGridLink& GridLink() const { return *gridLink_; }

 private:
  // Declared in the order of making; destroyed the other way round.
  std::unique_ptr<AppState> ownState_;
  AppState& app_;
  std::unique_ptr<ViewerWindow> viewer_;
  std::unique_ptr<ViewerMonitorLink> monitorLink_;
  std::unique_ptr<ViewerPlotLink> plotLink_;
  std::unique_ptr<ViewerGridLink> gridLink_;
  std::unique_ptr<ViewerEditingLink> editingLink_;
};

}  // namespace quorvel
