#include "platform/PainterCanvas.h"

#include <QBrush>
#include <QColor>
#include <QPaintDevice>
#include <QPen>
#include <QPointF>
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
