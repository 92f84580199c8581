#include "shell/ViewerEditingLink.h"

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

ViewerEditingLink::ViewerEditingLink(ViewerWindow& viewer, AppState& app, Ui ui,
                                     std::function<void()> endMonitoring, std::string workDirectory)
    : access_(viewer, app, std::move(endMonitoring)),
      context_{app, ui, access_, std::move(workDirectory)} {
  connect(&viewer, &ViewerWindow::saveImageRequested, this, [this] { SaveImage(context_); });
  connect(&viewer, &ViewerWindow::saveFileRequested, this, [this] { SaveXyzFile(context_); });
  connect(&viewer, &ViewerWindow::saveAsRequested, this, [this] { SaveXyzAs(context_); });
  connect(&viewer, &ViewerWindow::removeStepsRequested, this, [this] { RemoveSteps(context_); });
  connect(&viewer, &ViewerWindow::insertStepsRequested, this, [this] { InsertSteps(context_); });
  connect(&viewer, &ViewerWindow::alignRequested, this, [this] { AlignStructures(context_); });
  ViewerWindow* parent = &viewer;
  connect(&viewer, &ViewerWindow::quickviewRequested, this, [this, parent] {
    Quickview(context_, [parent] { return std::make_unique<QuickviewWindow>(parent); });
  });
}

ViewerEditingLink::~ViewerEditingLink() = default;

}  // namespace quorvel
