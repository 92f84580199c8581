#include "platform/ImageCanvas.h"

#include <QBrush>
#include <QColor>
#include <QFile>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/QtConvert.h"

namespace quorvel {
namespace {

// Paths are the bytes the user's file names are made of.
QString ToQPath(const std::string& path) { return QFile::decodeName(path.c_str()); }

bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

}  // namespace

ImageCanvas::ImageCanvas(int pixelWidth, int pixelHeight) {
  frame_.pixelWidth = std::max(1, pixelWidth);
  frame_.pixelHeight = std::max(1, pixelHeight);
  image_ = QImage(frame_.pixelWidth, frame_.pixelHeight, QImage::Format_RGB32);
  image_.fill(ToQColor(background_));
  font_.setFamily("Sans Serif");
  font_.setStyleHint(QFont::SansSerif);
  font_.setPixelSize(12);  // 9 points at 96 dots per inch, whatever the screen says
}

ImageCanvas::~ImageCanvas() { FinishPainting(); }

void ImageCanvas::SetCoordinates(double left, double top, double width, double height) {
  frame_.left = left;
  frame_.top = top;
  frame_.width = width;
  frame_.height = height;
}

QPainter& ImageCanvas::Painter() {
  if (!painter_.isActive()) {
    painter_.begin(&image_);
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    painter_.setFont(font_);
  }
  return painter_;
}

void ImageCanvas::FinishPainting() const {
  if (painter_.isActive()) painter_.end();
}

void ImageCanvas::Changed() {
  if (changed_) changed_();
}

void ImageCanvas::Clear() {
  FinishPainting();
  image_.fill(ToQColor(background_));
  Changed();
}

void ImageCanvas::Line(double x1, double y1, double x2, double y2) {
  const QPointF a(frame_.ToPixelX(x1), frame_.ToPixelY(y1));
  const QPointF b(frame_.ToPixelX(x2), frame_.ToPixelY(y2));
  // A degenerate coordinate system (a zero extent) maps everything to infinity or NaN.
  if (!Finite(a.x(), a.y()) || !Finite(b.x(), b.y())) return;
  QPainter& p = Painter();
  // Round ends matter to the eye only on wide lines; on thin ones a square end looks the same
  // and spares the painter the curve of every cap.
  const int width = std::max(1, width_);
  p.setPen(QPen(ToQColor(draw_), width, Qt::SolidLine, width <= 2 ? Qt::SquareCap : Qt::RoundCap,
                Qt::RoundJoin));
  p.drawLine(a, b);
  Changed();
}

void ImageCanvas::Circle(double x, double y, double radius) {
  const QPointF centre(frame_.ToPixelX(x), frame_.ToPixelY(y));
  // Measured along x, so the disc stays round however the axes are scaled.
  const double r = std::fabs(frame_.ToPixelLengthX(radius));
  if (!Finite(centre.x(), centre.y()) || !std::isfinite(r)) return;
  QPainter& p = Painter();
  const int width = std::max(1, width_);
  if (r <= DiscSprites::kMaxRadius) {
    const auto placed = sprites_.Get(centre.x(), centre.y(), r, fill_, draw_, width);
    p.drawImage(placed.left, placed.top, *placed.image);
  } else {
    // The outline is painted as a disc under the inside: the pixels of a stroke centred on
    // the rim, for far less work than a stroked antialiased ellipse.
    const double halfWidth = 0.5 * width;
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(draw_));
    p.drawEllipse(centre, r + halfWidth, r + halfWidth);
    if (fill_ != draw_ && r > halfWidth) {
      p.setBrush(ToQColor(fill_));
      p.drawEllipse(centre, r - halfWidth, r - halfWidth);
    }
  }
  Changed();
}

void ImageCanvas::Text(double x, double y, const std::string& text) {
  const QPointF corner(frame_.ToPixelX(x), frame_.ToPixelY(y));
  if (!Finite(corner.x(), corner.y()) || text.empty()) return;
  QPainter& p = Painter();
  p.setPen(ToQColor(draw_));
  p.drawText(QRectF(corner, QSizeF(0, 0)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
             Q(text));
  Changed();
}

PictureFormat PictureFormatForName(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return PictureFormat::Bmp;
  std::string extension(path.substr(dot + 1));
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == "png") return PictureFormat::Png;
  if (extension == "jpg" || extension == "jpeg") return PictureFormat::Jpeg;
  return PictureFormat::Bmp;
}

bool ImageCanvas::SavePicture(const std::string& path, PictureFormat format) {
  FinishPainting();
  if (path.empty()) return false;
  // Written beside the target and moved over it only when complete, so a failed save leaves an
  // existing picture of that name as it was.
  QSaveFile file(ToQPath(path));
  file.setDirectWriteFallback(true);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const char* const name = format == PictureFormat::Png    ? "PNG"
                           : format == PictureFormat::Jpeg ? "JPG"
                                                           : "BMP";
  if (!image_.save(&file, name)) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

bool ImageCanvas::LoadPicture(const std::string& path) {
  QImage picture;
  if (path.empty() || !picture.load(ToQPath(path))) return false;
  FinishPainting();
  image_.fill(ToQColor(background_));
  const QSize fitted = picture.size().scaled(image_.size(), Qt::KeepAspectRatio);
  const QRect target((image_.width() - fitted.width()) / 2, (image_.height() - fitted.height()) / 2,
                     fitted.width(), fitted.height());
  QPainter& p = Painter();
  if (fitted == picture.size()) {
    p.drawImage(target.topLeft(), picture);
  } else {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, picture);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  }
  Changed();
  return true;
}

void ImageCanvas::Resize(int pixelWidth, int pixelHeight) {
  pixelWidth = std::max(1, pixelWidth);
  pixelHeight = std::max(1, pixelHeight);
  if (pixelWidth == frame_.pixelWidth && pixelHeight == frame_.pixelHeight) return;
  FinishPainting();
  QImage resized =
      image_.scaled(pixelWidth, pixelHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  image_ = resized.convertToFormat(QImage::Format_RGB32);
  frame_.pixelWidth = pixelWidth;
  frame_.pixelHeight = pixelHeight;
  Changed();
}

const QImage& ImageCanvas::Image() const {
  FinishPainting();
  return image_;
}

}  // namespace quorvel
