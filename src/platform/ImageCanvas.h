#pragma once
// The drawing area painted into a QImage. The widget that shows the area only copies the
// image; pictures and movie frames are drawn into one of their own size.

#include <QImage>
#include <string>

#include "platform/PainterCanvas.h"

namespace quorvel {

namespace detail {
// Holds the image so that it exists before the painter canvas that paints on it.
struct ImageStore {
  QImage image_;
};
}  // namespace detail

// The name Qt's image writers know a pixel format by ("PNG", "JPG", "BMP"); SVG has none.
const char* ImageFormatName(PictureFormat format);

class ImageCanvas : private detail::ImageStore, public PainterCanvas {
 public:
  explicit ImageCanvas(int pixelWidth = 1, int pixelHeight = 1);

  void Clear() override;

  bool SavePicture(const std::string& path, PictureFormat format) override;
  // Shows the picture scaled to fit the area, keeping its proportions, on the background.
  bool LoadPicture(const std::string& path) override;

  // A new pixel size with the same logical coordinates, so the drawing is stretched; what was
  // drawn is stretched along until the owner draws again.
  void Resize(int pixelWidth, int pixelHeight);
  int PixelWidth() const { return Frame().pixelWidth; }
  int PixelHeight() const { return Frame().pixelHeight; }

  // The picture as drawn so far.
  const QImage& Image() const;
};

}  // namespace quorvel
