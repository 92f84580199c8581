#pragma once
// The drawing area. It has a logical coordinate system given by left, top, width and height
// (a negative height makes y grow upward), mapped onto the pixels independently per axis.
// A circle's radius is measured along x, so discs stay round. The Qt version paints into a
// QImage; the recording version keeps the list of primitives for tests.

#include <string>
#include <string_view>

#include "platform/Colour.h"

namespace quorvel {

// The mapping between logical coordinates and pixels, with its inverse for picking.
struct LogicalFrame {
  double left = 0.0;
  double top = 0.0;
  double width = 1.0;
  double height = 1.0;  // negative: y grows upward
  int pixelWidth = 1;
  int pixelHeight = 1;

  double ToPixelX(double x) const { return (x - left) / width * pixelWidth; }
  double ToPixelY(double y) const { return (y - top) / height * pixelHeight; }
  double ToLogicalX(double px) const { return left + px / pixelWidth * width; }
  double ToLogicalY(double py) const { return top + py / pixelHeight * height; }
  // A length along x in pixels (circle radii are measured along x).
  double ToPixelLengthX(double length) const { return length / width * pixelWidth; }
};

// The picture file formats a drawing can be saved in. Svg is a drawing of shapes, which
// only WritePictureFile makes (PictureFile.h).
enum class PictureFormat { Bmp, Png, Jpeg, Svg };

// The format a file name asks for by its extension (.png, .jpg or .jpeg, .bmp, in any case);
// a Windows bitmap when the name has no known extension.
PictureFormat PictureFormatForName(std::string_view path);

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void SetCoordinates(double left, double top, double width, double height) = 0;
  virtual LogicalFrame Frame() const = 0;

  virtual void Clear() = 0;  // to the background colour
  virtual void SetBackground(Colour colour) = 0;
  virtual void SetDrawColour(Colour colour) = 0;
  virtual Colour DrawColour() const = 0;
  virtual void SetFillColour(Colour colour) = 0;
  virtual void SetDrawWidth(int pixels) = 0;
  virtual int DrawWidth() const = 0;

  virtual void Line(double x1, double y1, double x2, double y2) = 0;
  // A circle filled with the fill colour and outlined in the drawing colour.
  virtual void Circle(double x, double y, double radius) = 0;
  // Text in the drawing colour with its top left corner at (x, y).
  virtual void Text(double x, double y, const std::string& text) = 0;

  // The Shaded mode's shapes. A sphere lit from the upper left in `colour`, and a shaded stick
  // of `radius` (logical, along x) from (x1, y1) to (x2, y2), its first half in `from`, its
  // second in `to`, with flat ends. Canvases that cannot shade draw a disc and two lines; both
  // leave the drawing colour white.
  virtual void Sphere(double x, double y, double radius, Colour colour);
  virtual void Stick(double x1, double y1, double x2, double y2, double radius, Colour from,
                     Colour to);

  // Saves the picture in `format`; false when it cannot be written.
  virtual bool SavePicture(const std::string& path, PictureFormat format) = 0;
  // Saves the picture as a Windows bitmap file; false when it cannot be written.
  bool SaveBitmap(const std::string& path) { return SavePicture(path, PictureFormat::Bmp); }
  // Shows a picture file in the area; false when it cannot be read.
  virtual bool LoadPicture(const std::string& path) = 0;
};

}  // namespace quorvel
