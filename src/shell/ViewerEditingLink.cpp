#include "shell/ViewerEditingLink.h"

#include <QPushButton>
#include <memory>

#include "analysis/Alignment.h"
#include "analysis/BondEditing.h"
#include "analysis/Quickview.h"
#include "analysis/SaveXyz.h"
#include "analysis/StepEditing.h"
#include "analysis/UndoEditing.h"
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
    : viewer_(viewer),
      access_(viewer, app, std::move(endMonitoring)),
      context_{app, ui, access_, std::move(workDirectory), &history_} {
  auto item = [this](void (ViewerWindow::*request)(), auto operation) {
    connect(&viewer_, request, this, [this, operation] { Run(operation); });
  };
  item(&ViewerWindow::saveImageRequested, [](EditContext& c) { SaveImage(c); });
  item(&ViewerWindow::saveFileRequested, [](EditContext& c) { SaveXyzFile(c); });
  item(&ViewerWindow::saveAsRequested, [](EditContext& c) { SaveXyzAs(c); });
  connect(&viewer_, &ViewerWindow::saveAsChosen, this, [this](const QString& path) {
    const std::string chosen = path.toStdString();
    Run([chosen](EditContext& c) { SaveXyzAsPath(c, chosen); });
  });
  item(&ViewerWindow::removeStepsRequested, [](EditContext& c) { RemoveSteps(c); });
  item(&ViewerWindow::insertStepsRequested, [](EditContext& c) { InsertSteps(c); });
  item(&ViewerWindow::reverseStepsRequested, [](EditContext& c) { ReverseSteps(c); });
  item(&ViewerWindow::makeBondRequested, [](EditContext& c) { MakeBondInViewer(c); });
  item(&ViewerWindow::deleteBondRequested, [](EditContext& c) { DeleteBondInViewer(c); });
  item(&ViewerWindow::alignRequested, [](EditContext& c) { AlignStructures(c); });
  item(&ViewerWindow::undoRequested, [](EditContext& c) { UndoEdit(c); });
  item(&ViewerWindow::redoRequested, [](EditContext& c) { RedoEdit(c); });
  ViewerWindow* parent = &viewer;
  item(&ViewerWindow::quickviewRequested, [parent](EditContext& c) {
    Quickview(c, [parent] { return std::make_unique<QuickviewWindow>(parent); });
  });
  viewer_.SetCloseCheck([this] { return MayCloseWithEdits(context_); }, this);
}

ViewerEditingLink::~ViewerEditingLink() = default;

template <class Operation>
void ViewerEditingLink::Run(Operation operation) {
  operation(context_);
  NoteSaved(context_);
  viewer_.SetUndoAvailable(history_.CanUndo(), history_.CanRedo());
}

}  // namespace quorvel
