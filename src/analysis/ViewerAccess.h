#pragma once
// What the editing operations need of the viewer window, so they run the same against the
// real window and against a test double: ending the monitor, the reload through the
// viewer's own controls, showing a step, redrawing, and the drawing area with its size.

#include <cstdint>
#include <string>

#include "model/AppState.h"
#include "platform/Canvas.h"
#include "platform/Twips.h"
#include "platform/Ui.h"

namespace quorvel {

class EditHistory;

class ViewerAccess {
 public:
  virtual ~ViewerAccess() = default;
  // Switches the geometry monitor off if it is on (the reload would empty its picks).
  virtual void EndMonitoring() = 0;
  // LoadStructureFile of the application's CurrentFile with the viewer's controls.
  virtual void LoadCurrentFile() = 0;
  // Makes `step` (0-based) CurrentStep: the step scroll bar, the step number and the title
  // label show it, and the structure is drawn.
  virtual void ShowStep(std::int32_t step) = 0;
  // DrawStructure of CurrentStep with the current display options.
  virtual void Redraw() = 0;
  virtual Canvas& Picture() = 0;
  // The drawing area's size in pixels; a new size keeps the logical coordinates.
  virtual PixelSize PictureSize() = 0;
  virtual void SetPictureSize(PixelSize size) = 0;
  // Holds the viewer's animation and rotation timers: their ticks change nothing meanwhile.
  // Progress windows let timer events through, and an alignment or a capture must not have
  // the view turned or the step changed half way.
  virtual void HoldTimers(bool hold) = 0;
  // Names the file on screen (the user's file, with a mark while it has unsaved edits).
  virtual void ShowFileName(const std::string& shown) = 0;
  // Shows the model as after a load, without reading a file: an undo or redo has put it back
  // whole. The step shown is the model's CurrentStep.
  virtual void ShowRestoredSequence() = 0;
};

// Everything an editing operation touches.
struct EditContext {
  AppState& app;
  Ui ui;
  ViewerAccess& viewer;
  // Where "qvx_temp.xyz" and the Quickview frames go; empty: the program's work folder.
  std::string workDirectory;
  // Where the edits are kept for undo; nullptr keeps none.
  EditHistory* history = nullptr;
};

}  // namespace quorvel
