#include "viewer/MouseGestures.h"

#include <cmath>
#include <numbers>

#include "viewer/ViewTransform.h"

namespace quorvel {

Matrix3 TrackballTurn(double dx, double dy, double radius) {
  const double length = std::hypot(dx, dy);
  if (!(length > 0) || !(radius > 0)) return kIdentity3;
  const double angle = length / radius;
  // The view's y points up, the screen's down: a drag to the right turns about +y, a drag
  // downwards about +x, each bringing the near side along.
  const double ux = dy / length, uy = dx / length;
  const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  return {{{t * ux * ux + c, t * ux * uy, s * uy},
           {t * ux * uy, t * uy * uy + c, -s * ux},
           {-s * uy, s * ux, c}}};
}

double TrackballDegrees(double dx, double dy, double radius) {
  if (!(radius > 0)) return 0;
  return std::hypot(dx, dy) / radius * 180.0 / std::numbers::pi;
}

void TurnByDrag(StructureModel& model, double dx, double dy, double radius) {
  RotateView(model, TrackballTurn(dx, dy, radius));
}

double WheelScaleFactor(double steps) { return std::pow(kWheelStepFactor, steps); }

bool CentreOnAtom(StructureModel& model, std::int32_t atom) {
  if (atom < 0 || atom >= model.AtomCount || model.CurrentStep < 0 ||
      model.CurrentStep >= model.StepCount)
    return false;
  const std::size_t i = model.Index(atom, model.CurrentStep);
  if (i >= model.ViewX.size()) return false;
  TranslateView(model, -model.ViewX[i], -model.ViewY[i], 0);
  return true;
}

}  // namespace quorvel
