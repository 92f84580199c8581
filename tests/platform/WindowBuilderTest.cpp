// The window builder: a table of rows becomes named, captioned controls at their pixel places,
// which follow a resize by their rows' rules.
#include "platform/qt/WindowBuilder.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWidget>
#include <stdexcept>

#include "platform/qt/CanvasWidget.h"

namespace quorvel {
namespace {

using K = ControlKind;
using R = Resize;

constexpr ControlRow kRows[] = {
    {"Label1", K::Label, "Filename:", 120, 1500, 900, 285},
    {"Picture1", K::Canvas, "", 0, 240, 5895, 5295, R::Grows},
    {"Command1", K::Button, "&Go", 4680, 360, 1335, 375, R::MovesRight},
    {"HScroll1", K::ScrollBar, "", 1440, 5880, 945, 240, R::MovesDown},
    {"Text1", K::TextBox, "10", 6840, 1920, 615, 240},
    {"Frame2", K::Frame, "Status Box", 4680, 3840, 4215, 975},
    {"Option1(0)", K::Option, "Process now", 120, 360, 1935, 255, R::Stays, "Frame2"},
};

QRect Pixels(int left, int top, int width, int height) {
  // 15 twips to a pixel, truncated.
  return QRect(left / 15, top / 15, width / 15, height / 15);
}

TEST(WindowBuilder, MakesEachRowNamedCaptionedAndPlaced) {
  QWidget area;
  const WindowControls controls(&area, kRows);

  auto* label = controls.Get<QLabel>("Label1");
  EXPECT_EQ(label->objectName(), "Label1");
  EXPECT_EQ(label->text(), "Filename:");
  EXPECT_EQ(label->geometry(), QRect(8, 100, 60, 19));
  EXPECT_EQ(controls.Get<QPushButton>("Command1")->text(), "&Go");
  EXPECT_EQ(controls.Get<QPushButton>("Command1")->geometry(), Pixels(4680, 360, 1335, 375));
  EXPECT_EQ(controls.Get<QLineEdit>("Text1")->text(), "10");
  EXPECT_EQ(controls.Get<QScrollBar>("HScroll1")->orientation(), Qt::Horizontal);
  auto* canvas = controls.Get<CanvasWidget>("Picture1");
  EXPECT_EQ(canvas->geometry(), Pixels(0, 240, 5895, 5295));
  EXPECT_EQ(canvas->Canvas().Image().size(), QSize(393, 353));

  auto* frame = controls.Get<QGroupBox>("Frame2");
  EXPECT_EQ(frame->title(), "Status Box");
  auto* option = controls.Get<QRadioButton>("Option1(0)");
  EXPECT_EQ(option->parentWidget(), frame);
  EXPECT_EQ(option->geometry(), Pixels(120, 360, 1935, 255));
  EXPECT_EQ(label->parentWidget(), &area);

  // Made in table order: the area's direct children come in the rows' order.
  QStringList order;
  for (QObject* child : area.children()) order << child->objectName();
  EXPECT_EQ(order, (QStringList{"Label1", "Picture1", "Command1", "HScroll1", "Text1", "Frame2"}));
}

TEST(WindowBuilder, ControlsFollowTheirRowsOnResizeAndComeBack) {
  QWidget area;
  WindowControls controls(&area, kRows);
  const QRect label = controls.Get<QLabel>("Label1")->geometry();
  const QRect button = controls.Get<QPushButton>("Command1")->geometry();
  const QRect scroll = controls.Get<QScrollBar>("HScroll1")->geometry();
  const QRect canvas = controls.Get<CanvasWidget>("Picture1")->geometry();

  controls.FollowResize(40, 25);
  EXPECT_EQ(controls.Get<QLabel>("Label1")->geometry(), label);
  EXPECT_EQ(controls.Get<QPushButton>("Command1")->geometry(), button.translated(40, 0));
  EXPECT_EQ(controls.Get<QScrollBar>("HScroll1")->geometry(), scroll.translated(0, 25));
  EXPECT_EQ(controls.Get<CanvasWidget>("Picture1")->geometry(), canvas.adjusted(0, 0, 40, 25));
  EXPECT_EQ(controls.Get<CanvasWidget>("Picture1")->Canvas().Image().size(),
            canvas.size() + QSize(40, 25));

  // A shrink far below the drawing's size keeps a one-pixel drawing; growing back restores all.
  controls.FollowResize(-1000, -1000);
  EXPECT_EQ(controls.Get<CanvasWidget>("Picture1")->size(), QSize(1, 1));
  controls.FollowResize(960, 975);
  EXPECT_EQ(controls.Get<QPushButton>("Command1")->geometry(), button);
  EXPECT_EQ(controls.Get<CanvasWidget>("Picture1")->geometry(), canvas);
}

TEST(WindowBuilder, AWrongNameOrKindOrFrameOrderIsAProgrammingError) {
  QWidget area;
  const WindowControls controls(&area, kRows);
  EXPECT_EQ(controls.Find("NoSuchControl"), nullptr);
  EXPECT_THROW(controls.Get<QLabel>("NoSuchControl"), std::logic_error);
  EXPECT_THROW(controls.Get<QLabel>("Command1"), std::logic_error);

  constexpr ControlRow kFrameAfter[] = {
      {"Option1(0)", K::Option, "Process now", 120, 360, 1935, 255, R::Stays, "Frame2"},
      {"Frame2", K::Frame, "", 4680, 3840, 4215, 975},
  };
  QWidget other;
  EXPECT_THROW(WindowControls(&other, kFrameAfter), std::logic_error);
}

TEST(WindowBuilder, RowRulesInPixels) {
  const PixelRect r{10, 20, 30, 40};
  EXPECT_EQ(MovedForResize(r, R::Stays, 5, 7), r);
  EXPECT_EQ(MovedForResize(r, R::Grows, 5, 7), (PixelRect{10, 20, 35, 47}));
  EXPECT_EQ(MovedForResize(r, R::MovesRight, 5, 7), (PixelRect{15, 20, 30, 40}));
  EXPECT_EQ(MovedForResize(r, R::MovesDown, 5, 7), (PixelRect{10, 27, 30, 40}));
  EXPECT_EQ(ToPixels(kRows[2]), (PixelRect{312, 24, 89, 25}));
  ASSERT_NE(FindRow(kRows, "Text1"), nullptr);
  EXPECT_EQ(FindRow(kRows, "Text1")->caption, "10");
  EXPECT_EQ(FindRow(kRows, "Nothing"), nullptr);
}

}  // namespace
}  // namespace quorvel
