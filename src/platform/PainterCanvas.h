#pragma once
// The drawing area over a QPainter on any paint device: an image for the screen and for
// pictures, an SVG generator for drawings that stay sharp at any size. Positions go through
// LogicalFrame, the one mapping between logical coordinates and pixels.

#include <QFont>
#include <QPainter>
#include <functional>
#include <string>

#include "platform/Canvas.h"
#include "platform/DiscSprites.h"
#include "platform/SphereSprites.h"

class QPaintDevice;

namespace quorvel {

class PainterCanvas : public Canvas {
 public:
  // Paints on `device` (which must outlive the canvas) of the given pixel size. Raster devices
  // copy small discs from pre-painted sprites; vector devices paint every disc as a shape.
  enum class Discs { Sprites, Shapes };
  PainterCanvas(QPaintDevice* device, int pixelWidth, int pixelHeight, Discs discs);
  ~PainterCanvas() override;
  PainterCanvas(const PainterCanvas&) = delete;
  PainterCanvas& operator=(const PainterCanvas&) = delete;

  void SetCoordinates(double left, double top, double width, double height) override;
  LogicalFrame Frame() const override { return frame_; }

  // Fills the whole area with the background colour.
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
  // Raster devices copy small spheres from shaded sprites; other spheres and every stick are
  // painted with gradients.
  void Sphere(double x, double y, double radius, Colour colour) override;
  void Stick(double x1, double y1, double x2, double y2, double radius, Colour from,
             Colour to) override;

  // A painter canvas holds no picture of its own to save or show.
  bool SavePicture(const std::string& path, PictureFormat format) override;
  bool LoadPicture(const std::string& path) override;

  // How many device pixels one pixel of the screen becomes: drawing widths and the type grow
  // with it, so a picture four times the screen's size is the screen's picture four times
  // finer. Positions and radii are logical and follow the coordinate system anyway.
  void SetPixelScale(double scale);
  double PixelScale() const { return scale_; }

  // The colour in which the renderer's white lines and text are painted: black on a white
  // background, where white would vanish. Fills keep their colours.
  void SetWhiteInk(Colour colour) { whiteInk_ = colour; }

  // Called after every change of the picture (the widget showing it schedules a repaint).
  void SetChangedCallback(std::function<void()> callback) { changed_ = std::move(callback); }

  // Ends the painting so the device holds everything drawn (a painter is kept open between
  // primitives, as one per primitive costs about a tenth of a disc).
  void FinishPainting() const;

 protected:
  QPainter& Painter();
  void Changed();
  // For owners that replace the device's size (the image canvas on a resize).
  void SetPixelSize(int pixelWidth, int pixelHeight);

 private:
  Colour Ink(Colour c) const { return c == kWhite ? whiteInk_ : c; }
  void ApplyFont();

  QPaintDevice* device_;
  mutable QPainter painter_;
  LogicalFrame frame_;
  Colour background_ = kBlack, draw_ = kWhite, fill_ = kBlack, whiteInk_ = kWhite;
  int width_ = 1;
  double scale_ = 1.0;
  QFont font_;
  Discs discs_;
  DiscSprites sprites_;
  SphereSprites spheres_;
  std::function<void()> changed_;
};

}  // namespace quorvel
