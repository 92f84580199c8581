#include "shell/ViewerGridLink.h"

#include "platform/qt/WindowPlacement.h"
#include "plots/GridSurface.h"
#include "plots/ui/GridMapWindow.h"
#include "viewer/ui/ViewerWindow.h"

namespace quorvel {

ViewerGridLink::ViewerGridLink(ViewerWindow& viewer, AppState& app, Ui ui)
    : viewer_(viewer), app_(app), ui_(ui) {
  connect(&viewer_, &ViewerWindow::loaded, this, &ViewerGridLink::Loaded);
  connect(&viewer_, &ViewerWindow::stepShown, this, [this](std::int32_t step) {
    if (map_ && map_->isVisible()) map_->ShowPoint(step);
  });
}

ViewerGridLink::~ViewerGridLink() = default;

void ViewerGridLink::Loaded() {
  // Only a listing read as its structures can be a grid; its points are then the steps.
  GridSurface surface;
  std::string error;
  const bool grid = app_.model.ConvertedOnLoad && !app_.CurrentFile.empty() &&
                    ReadGridSurface(app_.CurrentFile, surface, error) &&
                    static_cast<std::size_t>(app_.model.StepCount) == surface.heats.size();
  if (!grid) {
    if (map_) map_->hide();
    return;
  }
  if (!map_) {
    map_ = std::make_unique<GridMapWindow>(ui_);
    map_->Hooks().pointChosen = [this](std::int32_t point) { viewer_.ShowStep(point); };
  }
  map_->SetSurface(surface);
  map_->ShowPoint(app_.model.CurrentStep);
  map_->show();
  // Beside the viewer the first time, so it hides nothing of the molecule.
  if (!placed_) MoveBeside(*map_, viewer_);
  placed_ = true;
}

}  // namespace quorvel
