#include "platform/PainterCanvas.h"

#include <QBrush>
#include <QColor>
#include <QPaintDevice>
#include <QPen>
#include <QPointF>
#include <QRadialGradient>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>

#include "platform/QtConvert.h"

namespace quorvel {
namespace {

bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// The type of labels and charges: 9 points at 96 dots per inch, whatever the screen says.
constexpr int kTypePixels = 12;

// Spheres larger than this (pixels) are painted with a gradient rather than shaded pixel by
// pixel: a huge zoom would otherwise build an image of the whole sphere for a corner of it.
constexpr double kMaxShadedRadius = 512.0;

}  // namespace

PainterCanvas::PainterCanvas(QPaintDevice* device, int pixelWidth, int pixelHeight, Discs discs)
    : device_(device), discs_(discs) {
  frame_.pixelWidth = std::max(1, pixelWidth);
  frame_.pixelHeight = std::max(1, pixelHeight);
  font_.setFamily("Sans Serif");
  font_.setStyleHint(QFont::SansSerif);
  ApplyFont();
}

PainterCanvas::~PainterCanvas() { FinishPainting(); }

void PainterCanvas::ApplyFont() {
  font_.setPixelSize(std::max(1, static_cast<int>(std::lround(kTypePixels * scale_))));
  if (painter_.isActive()) painter_.setFont(font_);
}

void PainterCanvas::SetPixelScale(double scale) {
  scale_ = std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
  ApplyFont();
}

void PainterCanvas::SetCoordinates(double left, double top, double width, double height) {
  frame_.left = left;
  frame_.top = top;
  frame_.width = width;
  frame_.height = height;
}

void PainterCanvas::SetPixelSize(int pixelWidth, int pixelHeight) {
  frame_.pixelWidth = std::max(1, pixelWidth);
  frame_.pixelHeight = std::max(1, pixelHeight);
}

QPainter& PainterCanvas::Painter() {
  if (!painter_.isActive()) {
    painter_.begin(device_);
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    painter_.setFont(font_);
  }
  return painter_;
}

void PainterCanvas::FinishPainting() const {
  if (painter_.isActive()) painter_.end();
}

void PainterCanvas::Changed() {
  if (changed_) changed_();
}

void PainterCanvas::Clear() {
  QPainter& p = Painter();
  p.fillRect(QRectF(0, 0, frame_.pixelWidth, frame_.pixelHeight), ToQColor(background_));
  Changed();
}

void PainterCanvas::Line(double x1, double y1, double x2, double y2) {
  const QPointF a(frame_.ToPixelX(x1), frame_.ToPixelY(y1));
  const QPointF b(frame_.ToPixelX(x2), frame_.ToPixelY(y2));
  // A degenerate coordinate system (a zero extent) maps everything to infinity or NaN.
  if (!Finite(a.x(), a.y()) || !Finite(b.x(), b.y())) return;
  QPainter& p = Painter();
  // Round ends matter to the eye only on wide lines; on thin ones a square end looks the same
  // and spares the painter the curve of every cap.
  const double width = std::max(1, width_) * scale_;
  p.setPen(QPen(ToQColor(Ink(draw_)), width, Qt::SolidLine,
                width <= 2.0 ? Qt::SquareCap : Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(a, b);
  Changed();
}

void PainterCanvas::Circle(double x, double y, double radius) {
  const QPointF centre(frame_.ToPixelX(x), frame_.ToPixelY(y));
  // Measured along x, so the disc stays round however the axes are scaled.
  const double r = std::fabs(frame_.ToPixelLengthX(radius));
  if (!Finite(centre.x(), centre.y()) || !std::isfinite(r)) return;
  QPainter& p = Painter();
  const double width = std::max(1, width_) * scale_;
  const Colour outline = Ink(draw_);
  if (discs_ == Discs::Sprites && r <= DiscSprites::kMaxRadius) {
    const auto placed = sprites_.Get(centre.x(), centre.y(), r, fill_, outline, width);
    p.drawImage(placed.left, placed.top, *placed.image);
  } else {
    // The outline is painted as a disc under the inside: the pixels of a stroke centred on
    // the rim, for far less work than a stroked antialiased ellipse.
    const double halfWidth = 0.5 * width;
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(outline));
    p.drawEllipse(centre, r + halfWidth, r + halfWidth);
    if (fill_ != outline && r > halfWidth) {
      p.setBrush(ToQColor(fill_));
      p.drawEllipse(centre, r - halfWidth, r - halfWidth);
    }
  }
  Changed();
}

void PainterCanvas::Sphere(double x, double y, double radius, Colour colour) {
  const QPointF centre(frame_.ToPixelX(x), frame_.ToPixelY(y));
  const double r = std::fabs(frame_.ToPixelLengthX(radius));
  if (!Finite(centre.x(), centre.y()) || !std::isfinite(r)) return;
  QPainter& p = Painter();
  if (discs_ == Discs::Sprites && r <= SphereSprites::kMaxRadius) {
    const auto placed = spheres_.Get(centre.x(), centre.y(), r, colour);
    p.drawImage(placed.left, placed.top, *placed.image);
  } else if (discs_ == Discs::Sprites && r <= kMaxShadedRadius) {
    // Too large to keep, but shaded by the same rule so a close-up looks like the rest.
    const double left = std::floor(centre.x()), top = std::floor(centre.y());
    const int margin = static_cast<int>(std::ceil(r)) + 1;
    p.drawImage(static_cast<int>(left) - margin, static_cast<int>(top) - margin,
                SphereSprites::Paint(r, centre.x() - left, centre.y() - top, colour));
  } else {
    // The same light as the sprites: the highlight's offset is the gradient's focus.
    double hx = 0.0, hy = 0.0;
    HighlightOffset(hx, hy);
    QRadialGradient gradient(centre, r, QPointF(centre.x() + hx * r, centre.y() + hy * r));
    const QColor base = ToQColor(colour);
    gradient.setColorAt(0.0, QColor(255, 255, 255));
    gradient.setColorAt(0.12, base.lighter(130));
    gradient.setColorAt(0.65, base);
    gradient.setColorAt(1.0, base.darker(320));
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(gradient));
    p.drawEllipse(centre, r, r);
  }
  Changed();
}

void PainterCanvas::Stick(double x1, double y1, double x2, double y2, double radius, Colour from,
                          Colour to) {
  const QPointF a(frame_.ToPixelX(x1), frame_.ToPixelY(y1));
  const QPointF b(frame_.ToPixelX(x2), frame_.ToPixelY(y2));
  const double r = std::fabs(frame_.ToPixelLengthX(radius));
  if (!Finite(a.x(), a.y()) || !Finite(b.x(), b.y()) || !std::isfinite(r)) return;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double length = std::hypot(dx, dy);
  if (length <= 0.0) return;
  // The stick reads as a cylinder lit as the spheres are: a dark body, a lighter band on the
  // side facing the light and a thin bright streak within it. Solid lines cost the painter far
  // less than a gradient across every stick.
  double nx = -dy / length, ny = dx / length;
  const LightDirection light = SphereLight();
  if (nx * light.x + ny * light.y < 0.0) {
    nx = -nx;
    ny = -ny;
  }
  QPainter& p = Painter();
  const double w = std::max(1.0, 2.0 * r);
  auto band = [&](const QPointF& s, const QPointF& e, const QColor& colour, double width,
                  double shift) {
    const QPointF offset(nx * shift, ny * shift);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(s + offset, e + offset);
  };
  auto half = [&](const QPointF& s, const QPointF& e, Colour colour) {
    const QColor base = ToQColor(colour);
    band(s, e, base.darker(190), w, 0.0);
    if (w < 3.0) return;
    band(s, e, base, 0.6 * w, 0.15 * w);
    band(s, e, base.lighter(140), 0.16 * w, 0.24 * w);
  };
  const QPointF mid((a.x() + b.x()) / 2.0, (a.y() + b.y()) / 2.0);
  if (from == to) {
    half(a, b, from);
  } else {
    half(a, mid, from);
    half(mid, b, to);
  }
  Changed();
}

void PainterCanvas::Text(double x, double y, const std::string& text) {
  const QPointF corner(frame_.ToPixelX(x), frame_.ToPixelY(y));
  if (!Finite(corner.x(), corner.y()) || text.empty()) return;
  QPainter& p = Painter();
  p.setPen(ToQColor(Ink(draw_)));
  p.drawText(QRectF(corner, QSizeF(0, 0)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
             Q(text));
  Changed();
}

bool PainterCanvas::SavePicture(const std::string& /*path*/, PictureFormat /*format*/) {
  return false;
}
bool PainterCanvas::LoadPicture(const std::string& /*path*/) { return false; }

}  // namespace quorvel
