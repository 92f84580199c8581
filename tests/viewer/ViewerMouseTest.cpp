// The mouse, the wheel and the keys on a real viewer, driven through Qt's test events: a drag
// turns by the trackball rule through the same rotation as the buttons, a press that does not
// move still picks, a wheel step scales by its factor, a right or Shift drag moves, and the
// keys play, step and scale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/ViewerUnderTest.h"
#include "platform/qt/CanvasWidget.h"
#include "viewer/MouseGestures.h"
#include "viewer/ViewTransform.h"
#include "viewer/ui/ViewerWindow.h"

namespace quorvel {
namespace {

// Sends mouse, wheel and key events to the drawing area of a loaded window and checks what they do
// to the shared app.model. SetUp loads a three-step structure and stores the position of each
// picked signal in picks, which is how a test tells a click from a drag. The gesture tests copy
// app.model first, put the copy through TurnByDrag, ScaleView or TranslateView, and compare the
// two with ExpectSameView. The copy has to be taken before the gesture, because the window changes
// app.model in place. The Trackball test needs no window and works on bare models.
class ViewerMouseTest : public ::testing::Test, protected test::WindowSession<> {
 protected:
  void SetUp() override {
    viewer = QuietViewer(std::string(QUORVEL_TEST_DATA) + "/form3_three_steps.xyz");
    ASSERT_TRUE(ShowLoaded(*viewer));
    QObject::connect(viewer.get(), &ViewerWindow::picked, [this](double x, double y) {
      picks.push_back({x, y});
    });
  }
  CanvasWidget* Area() const { return viewer->PictureWidget(); }
  QPoint Centre() const { return QPoint(Area()->width() / 2, Area()->height() / 2); }
  // The points are multiplied by k before the division, so the last move lands exactly on the
  // target and the release adds no motion. A drag of (80, 0) in four moves passes 20, 40, 60 and
  // 80.
  void Drag(Qt::MouseButton button, QPoint from, QPoint to,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier, int moves = 4) {
    QTest::mousePress(Area(), button, modifiers, from);
    for (int k = 1; k <= moves; ++k) {
      const QPoint at = from + (to - from) * k / moves;
      // Built by hand because the event must carry the held button and the modifiers. Qt reports
      // NoButton as the cause of a move and lists the held button separately.
      QMouseEvent move(QEvent::MouseMove, at, Area()->mapToGlobal(at), Qt::NoButton, button,
                       modifiers);
      QApplication::sendEvent(Area(), &move);
    }
    QTest::mouseRelease(Area(), button, modifiers, to);
  }
  // The size check comes first because the loop indexes both models. The default tolerance leaves
  // room for float rounding when several small turns are compared with one large turn; a tolerance
  // of 0 demands identical values.
  void ExpectSameView(const StructureModel& expected, float tolerance = 1e-5F) {
    ASSERT_EQ(app.model.ViewX.size(), expected.ViewX.size());
    for (std::size_t i = 0; i < expected.ViewX.size(); ++i) {
      EXPECT_NEAR(app.model.ViewX[i], expected.ViewX[i], tolerance) << i;
      EXPECT_NEAR(app.model.ViewY[i], expected.ViewY[i], tolerance) << i;
      EXPECT_NEAR(app.model.ViewZ[i], expected.ViewZ[i], tolerance) << i;
    }
  }

  std::unique_ptr<ViewerWindow> viewer;
  std::vector<std::pair<double, double>> picks;
};

// The rule itself: a drag across the trackball's radius turns by one radian; a drag to the
// right is "&CCW" about Y, a drag downwards "&CCW" about X.
TEST(Trackball, TurnsByLengthOverRadiusAboutTheAxisAcrossTheDrag) {
  // 150 over a radius of 150 is 1 radian, about 57.3 degrees. The next line has a length of 50
  // (the 3-4-5 triangle) over 100, so 0.5 radian.
  EXPECT_NEAR(TrackballDegrees(150, 0, 150), 180 / std::numbers::pi, 1e-12);
  EXPECT_NEAR(TrackballDegrees(30, 40, 100), 0.5 * 180 / std::numbers::pi, 1e-12);
  // A drag of no length has no direction to take an axis from, so the result must be exactly the
  // identity.
  EXPECT_EQ(TrackballTurn(0, 0, 100), kIdentity3);
  struct Case {
    double dx, dy;
    Axis axis;
  } cases[] = {{60, 0, Axis::Y}, {0, 60, Axis::X}, {-60, 0, Axis::Y}};
  for (const Case& c : cases) {
    StructureModel byDrag, byButton;
    for (StructureModel* m : {&byDrag, &byButton}) {
      m->Resize(2, 1);
      m->ViewX = {1, 0.2F};
      m->ViewY = {-0.5F, 2};
      m->ViewZ = {0.3F, -1};
    }
    TurnByDrag(byDrag, c.dx, c.dy, 120);
    // One of dx and dy is zero in each case, so the sum is the signed length: -60 over 120 gives
    // -0.5 radian, about -28.6 degrees.
    const double degrees = (c.dx + c.dy) / 120.0 * 180.0 / std::numbers::pi;
    RotateView(byButton, c.axis, static_cast<float>(degrees));
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_NEAR(byDrag.ViewX[i], byButton.ViewX[i], 1e-5F);
      EXPECT_NEAR(byDrag.ViewY[i], byButton.ViewY[i], 1e-5F);
      EXPECT_NEAR(byDrag.ViewZ[i], byButton.ViewZ[i], 1e-5F);
    }
  }
}

TEST_F(ViewerMouseTest, ALeftDragTurnsByTheTrackballRuleAndDoesNotPick) {
  StructureModel expected = app.model;
  const double radius = viewer->TrackballRadius();
  ASSERT_GT(radius, 50);
  // Four moves of 20 pixels. Turns about one axis add up, so together they must equal the single
  // turn of 80 pixels made on the copy below.
  Drag(Qt::LeftButton, Centre(), Centre() + QPoint(80, 0));
  // Every step turns, about the view origin, by 80 / radius radians about Y.
  TurnByDrag(expected, 80, 0, radius);
  ExpectSameView(expected);
  EXPECT_TRUE(picks.empty()) << "a drag is no pick";
  // For a turn about Y this element is the cosine of the angle whichever way it goes. It checks
  // the amount; the view comparison checks the direction.
  EXPECT_NEAR(app.model.Placement.matrix[0][0], std::cos(80 / radius), 1e-9);
}

TEST_F(ViewerMouseTest, APressWithoutMotionStillPicks) {
  const StructureModel before = app.model;
  QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, Centre());
  ASSERT_EQ(picks.size(), 1U);
  const LogicalFrame f = Area()->Canvas().Frame();
  EXPECT_NEAR(picks[0].first, f.ToLogicalX(Centre().x()), 1e-9);
  EXPECT_NEAR(picks[0].second, f.ToLogicalY(Centre().y()), 1e-9);
  // A jitter within the slop is still a click, and turns nothing.
  Drag(Qt::LeftButton, Centre(), Centre() + QPoint(2, 1), Qt::NoModifier, 2);
  EXPECT_EQ(picks.size(), 2U);
  // Tolerance 0, so even a tiny turn caused by the jitter would fail.
  ExpectSameView(before, 0);
}

TEST_F(ViewerMouseTest, AWheelStepScalesByItsFactorAndTheScaleBoxFollows) {
  StructureModel expected = app.model;
  // 120 is Qt's angle delta for one wheel notch; the -240 further down is two notches back, which
  // divides the scale by 1.1 twice.
  QWheelEvent up(Centre(), Area()->mapToGlobal(Centre()), QPoint(), QPoint(0, 120), Qt::NoButton,
                 Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Area(), &up);
  ScaleView(expected, static_cast<float>(kWheelStepFactor));
  ExpectSameView(expected);
  EXPECT_NEAR(app.model.ScaleFactor, 1.1F, 1e-6F);
  auto* box = viewer->findChild<QLineEdit*>("Txtscale");
  EXPECT_EQ(box->text(), "110");
  QWheelEvent down(Centre(), Area()->mapToGlobal(Centre()), QPoint(), QPoint(0, -240), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Area(), &down);
  EXPECT_NEAR(app.model.ScaleFactor, 1.1 / 1.21, 1e-6);
  // "&Scale by" with what the box shows (to a hundredth of a percent) repeats the step.
  EXPECT_EQ(box->text(), "82.64");
  viewer->findChild<QPushButton*>("Cmdscale")->click();
  EXPECT_NEAR(app.model.ScaleFactor, 1.1 / 1.21 * 0.8264, 1e-6);
}

TEST_F(ViewerMouseTest, ARightOrShiftDragMovesAndTheShiftBoxesFollow) {
  const LogicalFrame f = Area()->Canvas().Frame();
  // Taking the difference of two mapped points removes the frame's origin and leaves only its
  // scale and sign.
  const double dx = f.ToLogicalX(40) - f.ToLogicalX(0), dy = f.ToLogicalY(30) - f.ToLogicalY(0);
  for (const auto& [button, modifiers] :
       {std::pair{Qt::RightButton, Qt::KeyboardModifiers(Qt::NoModifier)},
        std::pair{Qt::MiddleButton, Qt::KeyboardModifiers(Qt::NoModifier)},
        std::pair{Qt::LeftButton, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
    // Copied anew in each pass, as the three drags add up on one model. The boxes show only the
    // latest drag, so they read the same each time.
    StructureModel expected = app.model;
    Drag(button, Centre(), Centre() + QPoint(40, 30), modifiers);
    TranslateView(expected, static_cast<float>(dx), static_cast<float>(dy), 0);
    ExpectSameView(expected, 1e-4F);
    EXPECT_NEAR(viewer->findChild<QLineEdit*>("TxttransX")->text().toDouble(), dx, 1e-4);
    EXPECT_NEAR(viewer->findChild<QLineEdit*>("TxttransY")->text().toDouble(), dy, 1e-4);
  }
  EXPECT_TRUE(picks.empty());
}

TEST_F(ViewerMouseTest, ADoubleClickCentresOnTheAtom) {
  const bool centred = CentreOnAtom(app.model, 1);
  ASSERT_TRUE(centred);
  const std::size_t h = app.model.Index(1, 0);
  EXPECT_EQ(app.model.ViewX[h], 0.0F);
  EXPECT_EQ(app.model.ViewY[h], 0.0F);
  double x = -1, y = -1;
  QObject::connect(viewer.get(), &ViewerWindow::centreRequested, [&](double cx, double cy) {
    x = cx;
    y = cy;
  });
  // Pressed away from the middle, so a handler that reported the centre would be noticed.
  QTest::mouseDClick(Area(), Qt::LeftButton, Qt::NoModifier, Centre() + QPoint(10, 5));
  const LogicalFrame f = Area()->Canvas().Frame();
  EXPECT_NEAR(x, f.ToLogicalX(Centre().x() + 10), 1e-9);
  EXPECT_NEAR(y, f.ToLogicalY(Centre().y() + 5), 1e-9);
}

TEST_F(ViewerMouseTest, KeysPlayStepAndScale) {
  viewer->activateWindow();
  QApplication::setActiveWindow(viewer.get());
  auto* steps = viewer->findChild<QScrollBar*>("HScroll1");
  Area()->setFocus();
  QTest::keyClick(Area(), Qt::Key_End);
  // CurrentStep counts from 0 and the scroll bar from 1: the last of three steps is 2 here, and
  // step 1 after Key_Right is bar value 2.
  EXPECT_EQ(app.model.CurrentStep, 2);
  QTest::keyClick(Area(), Qt::Key_Left);
  EXPECT_EQ(app.model.CurrentStep, 1);
  QTest::keyClick(Area(), Qt::Key_Home);
  EXPECT_EQ(app.model.CurrentStep, 0);
  QTest::keyClick(Area(), Qt::Key_Right);
  EXPECT_EQ(steps->value(), 2);
  QTest::keyClick(Area(), Qt::Key_Plus);
  EXPECT_NEAR(app.model.ScaleFactor, kEnlargeFactor, 1e-6F);
  QTest::keyClick(Area(), Qt::Key_Minus);
  EXPECT_NEAR(app.model.ScaleFactor, 1.0F, 1e-6F);
  QTest::keyClick(Area(), Qt::Key_Space);
  EXPECT_TRUE(viewer->Animation().Animating());
  QTest::keyClick(Area(), Qt::Key_Space);
  EXPECT_FALSE(viewer->Animation().Animating());
}

}  // namespace
}  // namespace quorvel
