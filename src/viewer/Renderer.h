#pragma once
// Painting the current step of the structure into a canvas: atom discs, bonds (white or split
// into the colours of their atoms), labels, charges, then the monitor's hook. Every action
// that changes what is seen ends with DrawStructure; it always repaints the whole picture.
//
// Drawing never changes the model: the Slow pass nudges the depth of the nearer atom of each
// bond by 1e-7 in its own copy of the step's depths, so saves after any number of redraws
// write what they wrote before.

#include "model/StructureModel.h"
#include "platform/Canvas.h"
#include "viewer/DisplaySettings.h"

namespace quorvel {

// Called at the end of every drawing, after atoms, bonds, labels and charges, with the drawing
// colour white and the bond width in force. The geometry monitor fills its values and labels
// the picked atoms here.
class MonitorHook {
 public:
  virtual ~MonitorHook() = default;
  virtual void OnDrawn(const StructureModel& /*model*/, Canvas& /*canvas*/) {}
};

// Clears the canvas and draws model.CurrentStep. With no loaded step (nothing loaded, or a
// CurrentStep outside the steps) the canvas is only cleared and the hook is not called.
// Leaves the drawing width at settings.bondWidth and the drawing colour white.
void DrawStructure(const StructureModel& model, const DisplaySettings& settings, Canvas& canvas,
                   MonitorHook* monitor = nullptr);

// The painter's pass of the Quick and Slow modes: atoms of the step farthest first (lowest
// ViewZ first; among equal depths the highest atom number first), each disc outlined in its
// own colour; in Slow mode with bonds visible each bond is drawn right after the farther of
// its two atoms, starting at the rim of that atom's disc. Atoms at any depth are drawn.
void DrawDepthSorted(const StructureModel& model, const DisplaySettings& settings, Canvas& canvas);

}  // namespace quorvel
