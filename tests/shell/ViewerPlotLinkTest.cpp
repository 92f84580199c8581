// The plot windows joined to a real viewer: "&Plot..." opens the profile, the marker follows the
// viewer's step (by hand and while the animation runs), a press on a point shows that step,
// and a vibration sequence gets the spectrum, whose bands animate their vibrations.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>

#include "common/TempFiles.h"
#include "common/ViewerUnderTest.h"
#include "common/WidgetProbes.h"
#include "mopac/MopacStructures.h"
#include "mopac/VibrationReader.h"
#include "plots/ui/ConvergenceWindow.h"
#include "plots/ui/PlotWindow.h"
#include "plots/ui/ProfilePlot.h"
#include "plots/ui/SpectrumPlot.h"
#include "plots/ui/SpectrumWindow.h"
#include "shell/ViewerPlotLink.h"

namespace quorvel {
namespace {

using test::TempDir;

constexpr const char* kPath =
    "2\r\nFINAL HEAT OF FORMATION =        -18.0 KCAL\r\nC 0 0 0\r\nO 0 1.2 0\r\n"
    "2\r\nFINAL HEAT OF FORMATION =        -16.0 KCAL\r\nC 0 0 0\r\nO 0 1.3 0\r\n"
    "2\r\nFINAL HEAT OF FORMATION =        -17.0 KCAL\r\nC 0 0 0\r\nO 0 1.4 0\r\n";

class ViewerPlotLinkTest : public ::testing::Test, protected test::WindowSession<> {
 protected:
  TempDir dir;
  std::unique_ptr<ViewerWindow> viewer;
  std::unique_ptr<ViewerPlotLink> link;

  void Open(const std::string& file) {
    viewer = QuietViewer(file);
    link = std::make_unique<ViewerPlotLink>(*viewer, app, ui);
    ASSERT_TRUE(ShowLoaded(*viewer));
  }
  void TriggerPlot() {
    auto* plot = viewer->findChild<QAction*>("mnuPlot");
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->text(), "&Plot...");
    plot->trigger();
    QApplication::processEvents();
  }
  double MarkerX() {
    double x = -1, y = 0;
    link->Profile()->Plot()->MarkerAt(x, y);
    return x;
  }
};

TEST_F(ViewerPlotLinkTest, ThePlotOpensBesideTheViewerOnTheScreenAndStaysWhereItIsPut) {
  Open(dir.Write("path.xyz", kPath));
  viewer->move(0, 0);
  TriggerPlot();
  PlotWindow* plot = link->Profile();
  ASSERT_NE(plot, nullptr);
  const QRect screen = viewer->screen()->availableGeometry();
  const QRect frame = plot->frameGeometry();
  EXPECT_TRUE(screen.contains(frame)) << "the plot is kept on the screen";
  // To the right of the viewer, or as far right as the screen allows.
  const int right = viewer->frameGeometry().right() + 1;
  EXPECT_EQ(frame.left(), std::min(right, screen.right() + 1 - frame.width()));
  EXPECT_NE(frame.topLeft(), viewer->frameGeometry().topLeft());

  plot->move(40, 50);
  plot->close();
  TriggerPlot();
  EXPECT_EQ(plot->pos(), QPoint(40, 50));
}

TEST_F(ViewerPlotLinkTest, TheMarkerFollowsTheViewerAndAPressMovesTheViewer) {
  Open(dir.Write("path.xyz", kPath));
  TriggerPlot();
  ASSERT_NE(link->Profile(), nullptr);
  EXPECT_TRUE(link->Profile()->isVisible());
  EXPECT_EQ(link->Spectrum(), nullptr);
  EXPECT_DOUBLE_EQ(MarkerX(), 1);

  // The step scroll bar moves the marker.
  viewer->findChild<QScrollBar*>("HScroll1")->setValue(3);
  EXPECT_DOUBLE_EQ(MarkerX(), 3);
  // So does the animation.
  viewer->findChild<QPushButton*>("Command5")->click();  // "L&oop"
  ASSERT_TRUE(test::WaitFor([&] { return app.model.CurrentStep == 1; }));
  viewer->findChild<QPushButton*>("Command7")->click();  // "Stop &Animation"
  EXPECT_DOUBLE_EQ(MarkerX(), app.model.CurrentStep + 1);

  // A press on the point of step 3 makes it the viewer's step.
  ProfilePlot* plot = link->Profile()->Plot();
  test::PressAt(plot, plot->PixelOf(2));
  EXPECT_EQ(app.model.CurrentStep, 2);
  EXPECT_EQ(viewer->findChild<QScrollBar*>("HScroll1")->value(), 3);
  EXPECT_DOUBLE_EQ(MarkerX(), 3);
}

// The final geometry of an optimisation listing is one step: its plot is the convergence,
// one point per cycle; a listing of several jobs plots the jobs' heats as steps.
TEST_F(ViewerPlotLinkTest, AnOptimisationListingPlotsItsConvergence) {
  app.readOtherFormats = ReadMopacStructures;
  Open(std::string(QUORVEL_SHARED_DIR) + "/mopac22-daily/a_opt/opt_acetaldehyde_p9.out");
  ASSERT_EQ(app.model.StepCount, 1);
  TriggerPlot();
  ASSERT_NE(link->Convergence(), nullptr);
  EXPECT_TRUE(link->Convergence()->isVisible());
  EXPECT_EQ(link->Profile(), nullptr);
  ProfilePlot* plot = link->Convergence()->Plot();
  EXPECT_EQ(plot->Profile().steps, 14);
  EXPECT_EQ(plot->xAxis->label(), "Optimisation cycle");
  EXPECT_EQ(plot->Profile().lowest, std::optional<std::int32_t>(13));

  link.reset();
  Open(std::string(QUORVEL_SHARED_DIR) + "/mopac-suite/keywords/CHARGE.out");
  ASSERT_EQ(app.model.StepCount, 3);
  TriggerPlot();
  EXPECT_EQ(link->Convergence(), nullptr);
  ASSERT_NE(link->Profile(), nullptr);
}

TEST_F(ViewerPlotLinkTest, AVibrationSequenceGetsItsSpectrumAndABandAnimatesIt) {
  const std::string out = dir.File("viewvib.xyz");
  const auto listing =
      RunVibrationReader(std::string(QUORVEL_MOPAC_DIR) + "/force_water.out", app, ui, out);
  ASSERT_TRUE(listing);
  Open(out);
  viewer->ShowVibrationList(listing->items);
  TriggerPlot();
  ASSERT_NE(link->Spectrum(), nullptr);
  EXPECT_EQ(link->Profile(), nullptr);
  SpectrumPlot* plot = link->Spectrum()->Plot();
  ASSERT_EQ(plot->Bands().size(), 3U);
  EXPECT_EQ(plot->MarkedBand(), 0) << "the vibration on show is marked";
  EXPECT_FALSE(viewer->Animation().Animating());
  test::PressAt(plot,
                QPoint(static_cast<int>(plot->PixelOf(plot->Bands()[1]).x()), plot->height() / 2));
  auto* list = viewer->findChild<QComboBox*>("Combo1");
  EXPECT_EQ(list->currentIndex(), 1);
  EXPECT_EQ(app.model.StepTitle[0], "Frequency of vibration =  3869.773  (1/cm)");
  EXPECT_TRUE(viewer->Animation().Animating()) << "the band clicked is animated";
  EXPECT_EQ(plot->MarkedBand(), 1);

  // A vibration chosen in the viewer's list is marked too.
  viewer->findChild<QPushButton*>("Command7")->click();  // "Stop &Animation"
  list->setCurrentIndex(2);
  emit list->activated(2);
  EXPECT_EQ(plot->MarkedBand(), 2);
}

TEST_F(ViewerPlotLinkTest, TheAmplitudeRebuildsTheFramesOfTheVibrationShown) {
  const std::string out = dir.File("viewvib.xyz");
  const auto listing =
      RunVibrationReader(std::string(QUORVEL_MOPAC_DIR) + "/force_water.out", app, ui, out);
  ASSERT_TRUE(listing);
  Open(out);
  viewer->ShowVibrationList(listing->items);
  auto* box = viewer->findChild<QLineEdit*>("TxtAmplitude");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->text(), "1");
  // Frame 6 is the largest swing: the equilibrium plus the vector times the amplitude.
  const std::size_t at = app.model.Index(1, 5);
  // Frames are shown in the view the load made: the equilibrium centred as the file was.
  const float eq = app.vib.EqX[1] - app.model.CentreX, v = app.vib.Vector(0, 1, 0);
  box->setText("0.5");
  emit box->editingFinished();
  EXPECT_NEAR(app.model.ViewX[at], eq + 0.5F * v, 1e-5F);
  EXPECT_DOUBLE_EQ(viewer->Amplitude(), 0.5);
  // Beyond 0.1 to 2: refused, the box shows the amplitude in force again.
  for (const char* wrong : {"2.5", "0.05", "big"}) {
    dialogs.messages.clear();
    box->setText(wrong);
    emit box->editingFinished();
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{kAmplitudeRangeMessage}) << wrong;
    EXPECT_EQ(box->text(), ".5") << wrong;
  }
  EXPECT_NEAR(app.model.ViewX[at], eq + 0.5F * v, 1e-5F);
}

// Destroying the viewer closes it, which takes the focus from the amplitude box; what the box
// holds then must not reach a viewer already taken apart (it would refuse "big" here).
TEST_F(ViewerPlotLinkTest, DestroyedWithTheAmplitudeBeingTypedAppliesNothing) {
  const std::string out = dir.File("viewvib.xyz");
  const auto listing =
      RunVibrationReader(std::string(QUORVEL_MOPAC_DIR) + "/force_water.out", app, ui, out);
  ASSERT_TRUE(listing);
  Open(out);
  viewer->ShowVibrationList(listing->items);
  viewer->activateWindow();
  QApplication::processEvents();
  auto* box = viewer->findChild<QLineEdit*>("TxtAmplitude");
  ASSERT_NE(box, nullptr);
  box->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(box->hasFocus());
  box->setText("big");
  dialogs.messages.clear();
  link.reset();
  viewer.reset();
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace quorvel
