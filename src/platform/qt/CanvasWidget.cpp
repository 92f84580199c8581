#include "platform/qt/CanvasWidget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace quorvel {

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent), canvas_(width(), height()) {
  // The image covers every pixel, so nothing needs erasing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  canvas_.SetChangedCallback([this] { update(); });
}

void CanvasWidget::ResizeArea(int pixelWidth, int pixelHeight) {
  resize(pixelWidth, pixelHeight);
  canvas_.Resize(pixelWidth, pixelHeight);
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.drawImage(event->rect(), canvas_.Image(), event->rect());
}

void CanvasWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (canvas_.PixelWidth() == width() && canvas_.PixelHeight() == height()) return;
  canvas_.Resize(width(), height());
  emit canvasResized(canvas_.PixelWidth(), canvas_.PixelHeight());
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
  const LogicalFrame frame = canvas_.Frame();
  const QPointF at = event->position();
  emit mousePressed(frame.ToLogicalX(at.x()), frame.ToLogicalY(at.y()), event->button());
}

}  // namespace quorvel
