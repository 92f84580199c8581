#include "platform/ImageCanvas.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QString>
#include <algorithm>

#include "platform/Files.h"
#include "platform/PlainText.h"
#include "platform/QtConvert.h"

namespace quorvel {
namespace {

// Paths are the bytes the user's file names are made of.
QString ToQPath(const std::string& path) { return QFile::decodeName(path.c_str()); }

QImage BlankImage(int width, int height) {
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  image.fill(ToQColor(kBlack));
  return image;
}

}  // namespace

ImageCanvas::ImageCanvas(int pixelWidth, int pixelHeight)
    : detail::ImageStore{BlankImage(pixelWidth, pixelHeight)},
      PainterCanvas(&image_, pixelWidth, pixelHeight, Discs::Sprites) {}

void ImageCanvas::Clear() {
  // Filling the image directly is far quicker than a painted rectangle.
  FinishPainting();
  image_.fill(ToQColor(Background()));
  Changed();
}

PictureFormat PictureFormatForName(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return PictureFormat::Bmp;
  const std::string extension = LowerAscii(path.substr(dot + 1));
  if (extension == "png") return PictureFormat::Png;
  if (extension == "jpg" || extension == "jpeg") return PictureFormat::Jpeg;
  return PictureFormat::Bmp;
}

const char* ImageFormatName(PictureFormat format) {
  switch (format) {
    case PictureFormat::Png:
      return "PNG";
    case PictureFormat::Jpeg:
      return "JPG";
    case PictureFormat::Bmp:
      return "BMP";
    case PictureFormat::Svg:
      break;
  }
  return nullptr;
}

bool ImageCanvas::SavePicture(const std::string& path, PictureFormat format) {
  FinishPainting();
  if (path.empty()) return false;
  // An SVG is drawn as shapes (WritePictureFile), never made from the pixels.
  if (format == PictureFormat::Svg) return false;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image_.save(&buffer, ImageFormatName(format))) return false;
  // The program's one safe replace: a failed save (a full disk) leaves an existing picture of
  // that name exactly as it was.
  return !ReplaceFileAtomically(
      path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool ImageCanvas::LoadPicture(const std::string& path) {
  QImage picture;
  if (path.empty() || !picture.load(ToQPath(path))) return false;
  FinishPainting();
  image_.fill(ToQColor(Background()));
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
  if (pixelWidth == PixelWidth() && pixelHeight == PixelHeight()) return;
  FinishPainting();
  QImage resized =
      image_.scaled(pixelWidth, pixelHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  image_ = resized.convertToFormat(QImage::Format_RGB32);
  SetPixelSize(pixelWidth, pixelHeight);
  Changed();
}

const QImage& ImageCanvas::Image() const {
  FinishPainting();
  return image_;
}

}  // namespace quorvel
