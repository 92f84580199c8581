#include "shell/VibrationWindowFlow.h"

#include <optional>

#include "viewer/ui/ViewerWindow.h"

namespace quorvel {

bool ViewMopacVibrations(AppState& app, Ui& ui, const VibrationRoad& road) {
  if (!road.chooseFile) return false;
  // The reader is loaded afresh, and loading it clears CurrentFile.
  app.CurrentFile.clear();
  if (!road.chooseFile(kVibrationFileTypes)) return false;
  // The reader has already run the line-ending check on the chosen file.
  const std::string chosen = app.CurrentFile;
  const std::optional<VibrationListing> listing = RunVibrationReader(
      chosen, app, ui,
      road.animationPath.empty() ? WorkFilePath(kVibrationFile) : road.animationPath);
  if (!listing) return false;

  ViewerWindow* viewer = road.viewer ? road.viewer() : nullptr;
  if (!viewer) return false;
  if (road.opener) {
    road.opener->hide();
    road.opener->setEnabled(false);
  }
  // A viewer that is still open from before loads the new animation at its next paint.
  app.ViewerLoaded = false;
  viewer->ShowVibrationList(listing->items);
  viewer->show();
  viewer->raise();
  viewer->update();
  return true;
}

}  // namespace quorvel
