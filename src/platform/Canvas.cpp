#include "platform/Canvas.h"

namespace quorvel {

void Canvas::Sphere(double x, double y, double radius, Colour colour) {
  SetFillColour(colour);
  SetDrawColour(colour);
  Circle(x, y, radius);
  SetDrawColour(kWhite);
}

void Canvas::Stick(double x1, double y1, double x2, double y2, double /*radius*/, Colour from,
                   Colour to) {
  const double mx = (x1 + x2) / 2.0;
  const double my = (y1 + y2) / 2.0;
  SetDrawColour(from);
  Line(x1, y1, mx, my);
  SetDrawColour(to);
  Line(mx, my, x2, y2);
  SetDrawColour(kWhite);
}

}  // namespace quorvel
