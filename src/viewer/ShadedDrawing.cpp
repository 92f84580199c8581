#include "viewer/ShadedDrawing.h"

#include <algorithm>
#include <cmath>

namespace quorvel {
namespace {

// The colour of bonds that are not split: white sticks would show no shading at all.
constexpr Colour kStickGrey = MakeColour(200, 200, 200);

}  // namespace

DepthCue::DepthCue(const float* depths, std::size_t count) {
  bool any = false;
  for (std::size_t i = 0; i < count; ++i) {
    const float z = depths[i];
    if (!std::isfinite(z)) continue;
    if (!any) {
      nearest_ = farthest_ = z;
      any = true;
    }
    nearest_ = std::max(nearest_, z);
    farthest_ = std::min(farthest_, z);
  }
}

double DepthCue::Factor(float depth) const {
  const double span = static_cast<double>(nearest_) - static_cast<double>(farthest_);
  if (!(span > 0.0) || !std::isfinite(depth)) return 1.0;
  const double t =
      std::clamp((static_cast<double>(depth) - static_cast<double>(farthest_)) / span, 0.0, 1.0);
  const double level = std::round(t * (kLevels - 1)) / (kLevels - 1);
  return kFarthest + (1.0 - kFarthest) * level;
}

Colour DepthCue::Apply(Colour colour, float depth) const {
  const double f = Factor(depth);
  if (f >= 1.0) return colour;
  auto dim = [f](int c) { return static_cast<int>(std::lround(c * f)); };
  return MakeColour(dim(RedOf(colour)), dim(GreenOf(colour)), dim(BlueOf(colour)));
}

double StickRadius(double rc, double rj, int bondWidth, const Canvas& canvas) {
  const LogicalFrame f = canvas.Frame();
  const double perPixel = f.pixelWidth > 0 ? std::fabs(f.width) / f.pixelWidth : 1.0;
  return std::max(std::min(rc, rj) / 3.0, 0.5 * bondWidth * perPixel);
}

void DrawShadedStick(const StructureModel& m, std::size_t base, std::int32_t c, std::int32_t j,
                     double sx, double sy, bool atomsVisible, bool split, int bondWidth,
                     const DepthCue& cue, const float* depths, Canvas& canvas) {
  const std::size_t ic = base + static_cast<std::size_t>(c);
  const std::size_t ij = base + static_cast<std::size_t>(j);
  const double rc = m.DrawRadius[ic];
  const double rs = StickRadius(rc, m.DrawRadius[ij], bondWidth, canvas);
  const double xj = m.ViewX[ij], yj = m.ViewY[ij];
  if (atomsVisible) {
    // The flat end's corners lie off the rim by the sagitta of the stick's width.
    const double pull = rs < rc ? rc - std::sqrt(rc * rc - rs * rs) : rc;
    // Back along the line from c's centre towards j: when j lies within c's disc on the
    // screen, the start is beyond j and the way to j points back.
    const double dx = xj - static_cast<double>(m.ViewX[ic]);
    const double dy = yj - static_cast<double>(m.ViewY[ic]);
    const double length = std::hypot(dx, dy);
    if (length > 0.0) {
      sx -= dx / length * pull;
      sy -= dy / length * pull;
    }
  }
  const float zc = depths[static_cast<std::size_t>(c)];
  const float zj = depths[static_cast<std::size_t>(j)];
  const Colour from = cue.Apply(split ? m.AtomColour(c, m.CurrentStep) : kStickGrey, zc);
  const Colour to = cue.Apply(split ? m.AtomColour(j, m.CurrentStep) : kStickGrey, zj);
  canvas.Stick(sx, sy, xj, yj, rs, from, to);
}

}  // namespace quorvel
