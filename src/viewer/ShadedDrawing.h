#pragma once
// The Shaded mode's additions to the painter's pass: depth cueing (farther atoms dimmer, so the
// eye reads depth in a still picture) and the sticks that stand for bonds. The order of
// drawing is the Slow mode's, so what covers what and what a click picks stay the same.

#include <cstddef>

#include "model/StructureModel.h"
#include "platform/Canvas.h"

namespace quorvel {

// Dims colours by depth across the step: the nearest atom keeps its colour, the farthest is
// drawn at kFarthest of it, in kLevels steps so the sprite cache stays small.
class DepthCue {
 public:
  static constexpr double kFarthest = 0.5;
  static constexpr int kLevels = 16;

  DepthCue(const float* depths, std::size_t count);
  Colour Apply(Colour colour, float depth) const;
  // The brightness factor kept for `depth`, in kFarthest..1.
  double Factor(float depth) const;

 private:
  float nearest_ = 0.0F, farthest_ = 0.0F;
};

// The stick's radius for the bond between atoms of drawing radii rc and rj: a third of the
// smaller, but never thinner than the bond width the menu sets.
double StickRadius(double rc, double rj, int bondWidth, const Canvas& canvas);

// One stick from (sx, sy) on the farther atom c towards the centre of the nearer atom j, in
// their cued colours (split into two colours when `split`, light grey otherwise). When the
// atoms are drawn, the start is pulled into c's disc so the stick's flat end meets its rim.
void DrawShadedStick(const StructureModel& m, std::size_t base, std::int32_t c, std::int32_t j,
                     double sx, double sy, bool atomsVisible, bool split, int bondWidth,
                     const DepthCue& cue, const float* depths, Canvas& canvas);

}  // namespace quorvel
