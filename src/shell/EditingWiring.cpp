#include "shell/EditingWiring.h"

#include <QPushButton>
#include <memory>

#include "analysis/Alignment.h"
#include "analysis/Quickview.h"
#include "analysis/SaveXyz.h"
#include "analysis/StepEditing.h"
#include "analysis/ui/QuickviewWindow.h"
#include "platform/qt/CanvasWidget.h"

namespace quorvel {

ViewerWindowAccess::ViewerWindowAccess(ViewerWindow& viewer, AppState& app,
                                       std::function<void()> endMonitoring)
    : viewer_(viewer), app_(app), endMonitoring_(std::move(endMonitoring)) {}

void ViewerWindowAccess::EndMonitoring() {
  if (endMonitoring_) {
    endMonitoring_();
    return;
  }
  if (viewer_.MonitorButton()->text() == QStringLiteral("&Monitor")) return;
  viewer_.MonitorButton()->setText(QStringLiteral("&Monitor"));
  app_.picks.MonitorActive = false;
  app_.picks.MonitorLevel = 0;
  app_.picks.PickCount = 0;
  viewer_.ClearMonitorButton()->setEnabled(true);
}

PixelSize ViewerWindowAccess::PictureSize() {
  const ImageCanvas& canvas = viewer_.PictureWidget()->Canvas();
  return {canvas.PixelWidth(), canvas.PixelHeight()};
}

void ViewerWindowAccess::SetPictureSize(PixelSize size) {
  viewer_.PictureWidget()->ResizeArea(size.width, size.height);
}

namespace {

// What the hooks share: the viewer seen by the operations and their context.
struct Wiring {
  Wiring(ViewerWindow& viewer, AppState& app, Ui ui, std::function<void()> endMonitoring,
         std::string workDirectory)
      : access(viewer, app, std::move(endMonitoring)),
        context{app, ui, access, std::move(workDirectory)} {}
  ViewerWindowAccess access;
  EditContext context;
};

}  // namespace

void InstallEditing(ViewerWindow& viewer, AppState& app, Ui ui, std::function<void()> endMonitoring,
                    std::string workDirectory) {
  auto w =
      std::make_shared<Wiring>(viewer, app, ui, std::move(endMonitoring), std::move(workDirectory));
  ViewerHooks& hooks = viewer.Hooks();
  hooks.saveImage = [w] { SaveImage(w->context); };
  hooks.saveFile = [w] { SaveXyzFile(w->context); };
  hooks.saveAs = [w] { SaveXyzAs(w->context); };
  hooks.removeSteps = [w] { RemoveSteps(w->context); };
  hooks.insertSteps = [w] { InsertSteps(w->context); };
  hooks.alignStructures = [w] { AlignStructures(w->context); };
  ViewerWindow* parent = &viewer;
  hooks.quickview = [w, parent] {
    Quickview(w->context, [parent] { return std::make_unique<QuickviewWindow>(parent); });
  };
}

}  // namespace quorvel
