#pragma once
// "Save &Picture..." and "Save &Movie..." of the viewer's File menu: the window that asks
// what to save, then the drawing off screen at the chosen size by the viewer's own settings
// and the screen's view, and a message when it could not be made.

#include "model/AppState.h"
#include "platform/Ui.h"

namespace quorvel {

class ViewerWindow;

void SavePictureFromViewer(ViewerWindow& viewer, AppState& app, Ui& ui);
void SaveMovieFromViewer(ViewerWindow& viewer, AppState& app, Ui& ui);

}  // namespace quorvel
