#pragma once
// A canvas for tests: keeps the list of primitives with the colours and width in force, so
// tests can check draw order, colours and positions.

#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace quorvel {

struct DrawOp {
  enum class Kind { Clear, Line, Circle, Text, Sphere, Stick } kind = Kind::Clear;
  // Line and stick ends; circle, sphere and text position in x1, y1. A sphere's colour is in
  // fillColour; a stick's halves are in drawColour (the first) and fillColour (the second).
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double radius = 0;
  std::string text;
  Colour drawColour = kWhite;
  Colour fillColour = kBlack;
  int width = 1;
};

class RecordingCanvas : public Canvas {
 public:
  std::vector<DrawOp> ops;
  std::vector<std::string> savedBitmaps, loadedPictures;
  std::vector<PictureFormat> savedFormats;
  bool saveSucceeds = true;

  void SetCoordinates(double left, double top, double width, double height) override {
    frame_.left = left;
    frame_.top = top;
    frame_.width = width;
    frame_.height = height;
  }
  LogicalFrame Frame() const override { return frame_; }
  void SetPixelSize(int w, int h) {
    frame_.pixelWidth = w;
    frame_.pixelHeight = h;
  }

  void Clear() override {
    ops.clear();
    DrawOp op;
    op.kind = DrawOp::Kind::Clear;
    Stamp(op);
    ops.push_back(op);
  }
  void SetBackground(Colour colour) override { background_ = colour; }
  void SetDrawColour(Colour colour) override { draw_ = colour; }
  Colour DrawColour() const override { return draw_; }
  void SetFillColour(Colour colour) override { fill_ = colour; }
  void SetDrawWidth(int pixels) override { width_ = pixels; }
  int DrawWidth() const override { return width_; }

  void Line(double x1, double y1, double x2, double y2) override {
    DrawOp op;
    op.kind = DrawOp::Kind::Line;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    Stamp(op);
    ops.push_back(op);
  }
  void Circle(double x, double y, double radius) override {
    DrawOp op;
    op.kind = DrawOp::Kind::Circle;
    op.x1 = x;
    op.y1 = y;
    op.radius = radius;
    Stamp(op);
    ops.push_back(op);
  }
  void Sphere(double x, double y, double radius, Colour colour) override {
    DrawOp op;
    op.kind = DrawOp::Kind::Sphere;
    op.x1 = x;
    op.y1 = y;
    op.radius = radius;
    Stamp(op);
    op.fillColour = colour;
    ops.push_back(op);
  }
  void Stick(double x1, double y1, double x2, double y2, double radius, Colour from,
             Colour to) override {
    DrawOp op;
    op.kind = DrawOp::Kind::Stick;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.radius = radius;
    Stamp(op);
    op.drawColour = from;
    op.fillColour = to;
    ops.push_back(op);
  }
  void Text(double x, double y, const std::string& text) override {
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.x1 = x;
    op.y1 = y;
    op.text = text;
    Stamp(op);
    ops.push_back(op);
  }
  bool SavePicture(const std::string& path, PictureFormat format) override {
    savedBitmaps.push_back(path);
    savedFormats.push_back(format);
    return saveSucceeds;
  }
  bool LoadPicture(const std::string& path) override {
    loadedPictures.push_back(path);
    return true;
  }

  std::vector<DrawOp> OfKind(DrawOp::Kind kind) const {
    std::vector<DrawOp> out;
    for (const auto& op : ops)
      if (op.kind == kind) out.push_back(op);
    return out;
  }

 private:
  void Stamp(DrawOp& op) const {
    op.drawColour = draw_;
    op.fillColour = fill_;
    op.width = width_;
  }
  LogicalFrame frame_;
  Colour background_ = kBlack, draw_ = kWhite, fill_ = kBlack;
  int width_ = 1;
};

}  // namespace quorvel
