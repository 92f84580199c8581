#pragma once
// The widget that shows an ImageCanvas: the drawing area of a window. It keeps the canvas the
// size of the widget and reports mouse presses in the canvas's logical coordinates.

#include <QWidget>

#include "platform/ImageCanvas.h"

namespace quorvel {

class CanvasWidget : public QWidget {
  Q_OBJECT

 public:
  explicit CanvasWidget(QWidget* parent = nullptr);

  ImageCanvas& Canvas() { return canvas_; }
  const ImageCanvas& Canvas() const { return canvas_; }

  // Gives widget and canvas the new pixel size at once, also while the widget is hidden (a
  // hidden widget gets its resize event only when it is shown).
  void ResizeArea(int pixelWidth, int pixelHeight);

 signals:
  // The canvas has a new pixel size; the owner draws again.
  void canvasResized(int pixelWidth, int pixelHeight);
  void mousePressed(double logicalX, double logicalY, Qt::MouseButton button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  ImageCanvas canvas_;
};

}  // namespace quorvel
