#pragma once
// POV-Ray scene text of one step, exactly as the viewer shows it: a sphere per atom, two
// half-length cylinders per bond in the colours of their atoms, a camera on the +z axis,
// two lights and an optional floor and sky. The writer is a pure function; the caller
// chooses the file and writes the text.

#include <cstdint>
#include <string>

#include "model/StructureModel.h"
#include "raytrace/PovOptions.h"

namespace quorvel {

// The values every scene of one run shares (so all frames of an animation have one scale,
// one camera and one set of radii).
struct SceneSettings {
  double SceneScale = 1.0;      // scene units per view unit
  double AtomSizeFactor = 0.2;  // sphere radius = AtomRadius x SceneScale x this
  double CylinderRadius = 0.05;
  double CameraDistance = 16;  // D: the camera sits at <0, 0, D>
  double DirectionDepth = 2;   // Z: D / Z is 8 for every perspective, so only its strength
                               // changes, not the size of the molecule on the image
};

// The x coordinate, in view units, of the left edge of the viewer's drawing area: the
// viewing box spans -0.6 R to +0.6 R (R = ViewRange), and view operations never change it.
double DrawingAreaLeftEdge(const StructureModel& model);

// The settings of a run. `leftEdge` is DrawingAreaLeftEdge; a point at that edge lands 2.5
// scene units from the axis. A degenerate box (all atoms at one point, so the edge is 0)
// gives a scale of 1 rather than an infinite one, so the scene stays readable.
SceneSettings ComputeSceneSettings(const PovOptions& options, double leftEdge, float scaleFactor);

// The scene of `step` (0-based), every line ending in CR LF. Numbers are written with up to
// 15 significant digits, a blank before a number that is not negative and one after every
// number ("<-1.25 ,  2 ,  0 >").
std::string WritePovScene(const StructureModel& model, std::int32_t step, const PovOptions& options,
                          const SceneSettings& settings);

// The letter code naming the frame of step n (1-based) of an animation: "aa" for step 1,
// "az" for 26, "ba" for 27, "dv" for 100. Past 100 the same two-letter count goes on ("dw"
// for 101, up to "zz" for 676), and from step 677 codes grow to three letters ("aaa") and
// more, so every step keeps a name of its own. Empty for n < 1.
std::string FrameSuffix(std::int64_t n);

}  // namespace quorvel
