#include "viewer/Picture.h"

#include <algorithm>
#include <cmath>

#include "model/numbers.h"

namespace quorvel {

PictureLayout LayoutPicture(const LogicalFrame& screen, int width, int height) {
  PictureLayout layout;
  width = std::max(1, width);
  height = std::max(1, height);
  const double sx = static_cast<double>(width) / std::max(1, screen.pixelWidth);
  const double sy = static_cast<double>(height) / std::max(1, screen.pixelHeight);
  layout.scale = std::min(sx, sy);
  // Logical units per picture pixel: the screen's, divided by the scale, on each axis.
  const double unitX = screen.width / std::max(1, screen.pixelWidth) / layout.scale;
  const double unitY = screen.height / std::max(1, screen.pixelHeight) / layout.scale;
  const double centreX = screen.left + screen.width / 2.0;
  const double centreY = screen.top + screen.height / 2.0;
  LogicalFrame& f = layout.frame;
  f.width = unitX * width;
  f.height = unitY * height;
  f.left = centreX - f.width / 2.0;
  f.top = centreY - f.height / 2.0;
  f.pixelWidth = width;
  f.pixelHeight = height;
  return layout;
}

LogicalFrame DesignScreenFrame(const StructureModel& model) {
  const double r = model.ViewRange;
  return {
      -0.6 * r, 0.6 * r, 1.2 * r, -1.2 * r, kDesignDrawingArea.width, kDesignDrawingArea.height};
}

std::string CheckPictureSize(int width, int height) {
  if (width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide) return {};
  return "A picture is 1 to " + IntegerText(kMaxPictureSide) + " pixels wide and high; " +
         IntegerText(width) + " x " + IntegerText(height) + " cannot be drawn.";
}

void DrawPicture(StructureModel& model, const DisplaySettings& settings,
                 const PictureLayout& layout, Colour background, PainterCanvas& canvas,
                 MonitorHook* monitor) {
  const LogicalFrame& f = layout.frame;
  canvas.SetCoordinates(f.left, f.top, f.width, f.height);
  canvas.SetPixelScale(layout.scale);
  canvas.SetBackground(background);
  canvas.SetWhiteInk(background == kWhite ? kBlack : kWhite);
  DrawStructure(model, settings, canvas, monitor);
}

std::string SavePicture(StructureModel& model, const DisplaySettings& settings,
                        const PictureLayout& layout, Colour background, const std::string& path,
                        PictureFormat format, MonitorHook* monitor) {
  std::string sizeError = CheckPictureSize(layout.frame.pixelWidth, layout.frame.pixelHeight);
  if (!sizeError.empty()) return sizeError;
  return WritePictureFile(path, format, layout.frame.pixelWidth, layout.frame.pixelHeight,
                          [&](PainterCanvas& canvas) {
                            DrawPicture(model, settings, layout, background, canvas, monitor);
                          });
}

}  // namespace quorvel
