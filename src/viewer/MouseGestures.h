#pragma once
// What the mouse, the wheel and a pinch do to the view, beside the buttons that do the same:
// a drag turns the structure as a trackball through the one rotation operation of "&CCW" and
// "C&W" (so the monitor, pictures, movies and POV-Ray scenes see the same view), a wheel step
// scales as "&Scale by" does, and a double click centres the view on an atom.

#include <cstdint>

#include "model/StructureModel.h"
#include "model/ViewPlacement.h"

namespace quorvel {

// A press that moves no farther than this (pixels) before its release is a click: it picks.
inline constexpr double kClickSlopPixels = 3.0;
// The scale of one wheel step (a notch of 15 degrees) away from the viewer: 10 %.
inline constexpr double kWheelStepFactor = 1.1;

// The trackball rule: a drag of (dx, dy) pixels (y down the screen) turns the view by
// length / radius radians about the axis in the screen plane at right angles to the drag, so
// the near side of the structure follows the pointer. `radius` is half the shorter side of
// the drawing area. No drag, or no radius, is no turn.
Matrix3 TrackballTurn(double dx, double dy, double radius);
// The angle of that turn in degrees.
double TrackballDegrees(double dx, double dy, double radius);

// Turns every step by the trackball rule (RotateView with the turn's matrix).
void TurnByDrag(StructureModel& model, double dx, double dy, double radius);

// The factor of `steps` wheel steps (fractions for fine wheels; negative towards the user).
double WheelScaleFactor(double steps);

// Moves the view so that atom `atom` (0-based) of the step shown is at the centre of the
// drawing area; its depth stays. False (nothing moved) for an atom outside the step.
bool CentreOnAtom(StructureModel& model, std::int32_t atom);

}  // namespace quorvel
