#include "viewer/ViewTransform.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "model/numbers.h"

namespace quorvel {

namespace {

// Rotates the pair (a, b) in place: a' = a c - b s, b' = b c + a s.
void RotatePairs(std::vector<float>& a, std::vector<float>& b, double c, double s) {
  const std::size_t n = a.size();
  float* pa = a.data();
  float* pb = b.data();
  for (std::size_t i = 0; i < n; ++i) {
    const double x = pa[i];
    const double y = pb[i];
    pa[i] = static_cast<float>(x * c - y * s);
    pb[i] = static_cast<float>(y * c + x * s);
  }
}

}  // namespace

void RotateView(StructureModel& model, Axis axis, float degrees) {
  const CosSin turn = TurnOfDegrees(static_cast<double>(degrees));
  const double c = turn.c;
  const double s = turn.s;
  switch (axis) {
    case Axis::X:  // y' = y c - z s, z' = z c + y s
      RotatePairs(model.ViewY, model.ViewZ, c, s);
      model.Placement.Turn({{{1, 0, 0}, {0, c, -s}, {0, s, c}}});
      break;
    case Axis::Y:  // z' = z c - x s, x' = x c + z s
      RotatePairs(model.ViewZ, model.ViewX, c, s);
      model.Placement.Turn({{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}});
      break;
    case Axis::Z:  // x' = x c - y s, y' = y c + x s
      RotatePairs(model.ViewX, model.ViewY, c, s);
      model.Placement.Turn({{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}});
      break;
  }
}

void RotateView(StructureModel& model, const Matrix3& r) {
  const std::size_t n = std::min({model.ViewX.size(), model.ViewY.size(), model.ViewZ.size()});
  float* px = model.ViewX.data();
  float* py = model.ViewY.data();
  float* pz = model.ViewZ.data();
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3 v = Times(r, Vector3{px[i], py[i], pz[i]});
    px[i] = static_cast<float>(v[0]);
    py[i] = static_cast<float>(v[1]);
    pz[i] = static_cast<float>(v[2]);
  }
  model.Placement.Turn(r);
}

void TranslateView(StructureModel& model, float dx, float dy, float dz) {
  for (float& x : model.ViewX) x += dx;
  for (float& y : model.ViewY) y += dy;
  for (float& z : model.ViewZ) z += dz;
  model.Placement.Move({dx, dy, dz});
}

void ScaleView(StructureModel& model, float f) {
  model.ScaleFactor *= f;
  for (auto* table : {&model.ViewX, &model.ViewY, &model.ViewZ, &model.DrawRadius}) {
    for (float& v : *table) v *= f;
  }
  model.Placement.Scale(f);
}

float AtomSizeFactor(int sizeIndex) {
  switch (sizeIndex) {
    case 1:
      return 0.05F;
    case 2:
      return 0.15F;
    case 3:
      return 3.0F / 5.0F;
    case 4:
      return 1.0F;
    default:
      return 0.0F;
  }
}

bool SetAtomSize(StructureModel& model, int sizeIndex) {
  const float factor = AtomSizeFactor(sizeIndex);
  if (factor == 0.0F) return false;
  for (std::int32_t s = 0; s < model.StepCount; ++s) {
    for (std::int32_t a = 0; a < model.AtomCount; ++a) {
      model.DrawRadius[model.Index(a, s)] = factor * model.AtomRadius(a, s);
    }
  }
  return true;
}

bool RotateFromText(StructureModel& model, Axis axis, std::string_view angleText, Turn turn) {
  const float angle = ReadLeadingFloat(angleText);
  // A number beyond single precision reads as infinity, whose sine would make every
  // coordinate NaN; such an angle turns nothing, as a box without a number does.
  if (!std::isfinite(angle)) return false;
  RotateView(model, axis, turn == Turn::Clockwise ? -angle : angle);
  return true;
}

bool TranslateFromText(StructureModel& model, std::string_view xText, std::string_view yText,
                       std::string_view zText) {
  const float dx = ReadLeadingFloat(xText);
  const float dy = ReadLeadingFloat(yText);
  const float dz = ReadLeadingFloat(zText);
  // An infinite shift would leave no coordinate to show or save.
  if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(dz)) return false;
  TranslateView(model, dx, dy, dz);
  return true;
}

bool ScaleFromText(StructureModel& model, std::string_view percentText, Dialogs& dialogs) {
  if (percentText.empty() || percentText == "100") return false;
  const float f = ReadLeadingFloat(percentText) / 100.0F;
  if (!(f > 0.0F) || !std::isfinite(f)) {
    dialogs.Warn(kScaleRefusedMessage);
    return false;
  }
  ScaleView(model, f);
  return true;
}

}  // namespace quorvel
