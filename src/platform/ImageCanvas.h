#pragma once
// The drawing area painted into a QImage. Positions go through LogicalFrame, the one mapping
// between logical coordinates and pixels; the widget that shows the area only copies the image.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <functional>
#include <string>

#include "platform/Canvas.h"
#include "platform/DiscSprites.h"

namespace quorvel {

class ImageCanvas : public Canvas {
 public:
  explicit ImageCanvas(int pixelWidth = 1, int pixelHeight = 1);
  ~ImageCanvas() override;
  ImageCanvas(const ImageCanvas&) = delete;
  ImageCanvas& operator=(const ImageCanvas&) = delete;

  void SetCoordinates(double left, double top, double width, double height) override;
  LogicalFrame Frame() const override { return frame_; }

  void Clear() override;
  // Takes effect at the next Clear; what is drawn stays.
  void SetBackground(Colour colour) override { background_ = colour; }
  Colour Background() const { return background_; }
  void SetDrawColour(Colour colour) override { draw_ = colour; }
  Colour DrawColour() const override { return draw_; }
  void SetFillColour(Colour colour) override { fill_ = colour; }
  Colour FillColour() const { return fill_; }
  // Widths below one pixel draw one pixel wide.
  void SetDrawWidth(int pixels) override { width_ = pixels; }
  int DrawWidth() const override { return width_; }

  void Line(double x1, double y1, double x2, double y2) override;
  void Circle(double x, double y, double radius) override;
  void Text(double x, double y, const std::string& text) override;

  bool SavePicture(const std::string& path, PictureFormat format) override;
  // Shows the picture scaled to fit the area, keeping its proportions, on the background.
  bool LoadPicture(const std::string& path) override;

  // A new pixel size with the same logical coordinates, so the drawing is stretched; what was
  // drawn is stretched along until the owner draws again.
  void Resize(int pixelWidth, int pixelHeight);
  int PixelWidth() const { return frame_.pixelWidth; }
  int PixelHeight() const { return frame_.pixelHeight; }

  // The picture as drawn so far.
  const QImage& Image() const;

  // Called after every change of the picture (the widget showing it schedules a repaint).
  void SetChangedCallback(std::function<void()> callback) { changed_ = std::move(callback); }

 private:
  QPainter& Painter();
  void FinishPainting() const;
  void Changed();

  QImage image_;
  // Kept open between primitives (a painter per primitive costs about a tenth of a disc);
  // finished before the image is read, saved or resized.
  mutable QPainter painter_;
  LogicalFrame frame_;
  Colour background_ = kBlack, draw_ = kWhite, fill_ = kBlack;
  int width_ = 1;
  QFont font_;
  DiscSprites sprites_;
  std::function<void()> changed_;
};

}  // namespace quorvel
