// The widget that shows the drawing area: size kept in step, presses in logical coordinates.
#include "platform/qt/CanvasWidget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <vector>

#include <gtest/gtest.h>

#include "common/WidgetProbes.h"

namespace quorvel {
namespace {

using test::PaintCounter;

TEST(CanvasWidgetTest, ResizeResizesTheCanvasKeepsItsCoordinatesAndAsksForARedraw) {
  CanvasWidget widget;
  widget.resize(393, 353);
  widget.show();
  widget.Canvas().SetCoordinates(-3.0, 3.0, 6.0, -6.0);
  std::vector<std::pair<int, int>> sizes;
  QObject::connect(&widget, &CanvasWidget::canvasResized,
                   [&](int w, int h) { sizes.emplace_back(w, h); });

  widget.resize(460, 400);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0], std::make_pair(460, 400));
  const LogicalFrame f = widget.Canvas().Frame();
  EXPECT_EQ(f.pixelWidth, 460);
  EXPECT_EQ(f.pixelHeight, 400);
  EXPECT_DOUBLE_EQ(f.left, -3.0);
  EXPECT_DOUBLE_EQ(f.height, -6.0);

  widget.resize(460, 400);  // the same size again is no change
  EXPECT_EQ(sizes.size(), 1u);
}

TEST(CanvasWidgetTest, ResizeAreaTakesEffectAtOnceEvenWhenHidden) {
  CanvasWidget widget;
  widget.ResizeArea(288, 288);
  EXPECT_EQ(widget.Canvas().Image().size(), QSize(288, 288));
  EXPECT_EQ(widget.size(), QSize(288, 288));
}

TEST(CanvasWidgetTest, MousePressIsReportedInLogicalCoordinates) {
  CanvasWidget widget;
  widget.resize(200, 100);
  widget.show();
  widget.Canvas().SetCoordinates(-1.0, 1.0, 2.0, -2.0);  // y up
  double gotX = 99, gotY = 99;
  Qt::MouseButton gotButton = Qt::NoButton;
  QObject::connect(&widget, &CanvasWidget::mousePressed,
                   [&](double x, double y, Qt::MouseButton b) {
                     gotX = x;
                     gotY = y;
                     gotButton = b;
                   });

  const QPointF at(150.0, 25.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::RightButton,
                    Qt::RightButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &press);
  EXPECT_DOUBLE_EQ(gotX, 0.5);
  EXPECT_DOUBLE_EQ(gotY, 0.5);
  EXPECT_EQ(gotButton, Qt::RightButton);
}

TEST(CanvasWidgetTest, ShowsWhatIsDrawnAndRepaintsAfterDrawing) {
  CanvasWidget widget;
  widget.resize(100, 100);
  widget.show();
  QCoreApplication::processEvents();
  PaintCounter counter;
  widget.installEventFilter(&counter);

  ImageCanvas& canvas = widget.Canvas();
  canvas.SetCoordinates(0.0, 0.0, 100.0, 100.0);
  canvas.SetFillColour(MakeColour(255, 0, 0));
  canvas.Circle(50.0, 50.0, 20.0);
  QCoreApplication::processEvents();
  EXPECT_GE(counter.paints, 1) << "drawing on the canvas must schedule a repaint";

  const QImage shown = widget.grab().toImage();
  EXPECT_EQ(shown.pixel(50, 50) | 0xFF000000u, qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(5, 5) | 0xFF000000u, qRgb(0, 0, 0));
  widget.removeEventFilter(&counter);
}

}  // namespace
}  // namespace quorvel
