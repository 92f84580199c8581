// The map of a 2-D grid joined to a real viewer: a grid listing opens its map beside the
// viewer, the ring follows the viewer's step, a press on a cell shows that point, and the
// load of another file hides the map.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>

#include "common/TempFiles.h"
#include "common/ViewerUnderTest.h"
#include "common/WidgetProbes.h"
#include "mopac/MopacStructures.h"
#include "plots/ui/GridMapPlot.h"
#include "plots/ui/GridMapWindow.h"
#include "shell/ViewerGridLink.h"

namespace quorvel {
namespace {

class ViewerGridLinkTest : public ::testing::Test, protected test::WindowSession<> {
 protected:
  test::TempDir dir;
  std::unique_ptr<ViewerWindow> viewer;
  std::unique_ptr<ViewerGridLink> link;

  void Open(const std::string& file) {
    app.readOtherFormats = ReadMopacStructures;
    viewer = QuietViewer(file);
    link = std::make_unique<ViewerGridLink>(*viewer, app, ui);
    ASSERT_TRUE(ShowLoaded(*viewer));
    QApplication::processEvents();
  }
};

TEST_F(ViewerGridLinkTest, AGridListingOpensItsMapWhichFollowsTheViewer) {
  Open(std::string(QUORVEL_SHARED_DIR) + "/mopac22-daily/e_grid/grid_propanol.out");
  ASSERT_EQ(app.model.StepCount, 49);
  ASSERT_NE(link->Map(), nullptr);
  ASSERT_TRUE(link->Map()->isVisible());
  GridMapPlot* plot = link->Map()->Plot();
  EXPECT_EQ(plot->xAxis->label(), "H5-O4-C3-C2 dihedral (\u00b0)");
  EXPECT_EQ(plot->yAxis->label(), "O4-C3-C2-C1 dihedral (\u00b0)");
  EXPECT_EQ(plot->LowestLabel(), "lowest -62.722");
  EXPECT_EQ(plot->HighestLabel(), "highest -57.859");
  EXPECT_EQ(plot->ContourLineCount(), kGridContourCount);
  EXPECT_EQ(plot->CurrentPoint(), 0);

  // The viewer's step moves the ring: step 10 is row 120, column 240.
  viewer->findChild<QScrollBar*>("HScroll1")->setValue(10);
  EXPECT_EQ(plot->CurrentPoint(), 9);
  // A press on the cell of (360, 180), the highest point, shows that point.
  const std::int32_t highest = 5 * 7 + 2;
  test::PressAt(plot, plot->PixelOf(highest));
  EXPECT_EQ(app.model.CurrentStep, highest);
  EXPECT_EQ(plot->CurrentPoint(), highest);
  EXPECT_EQ(plot->PointAt(QPointF(-5, -5)), -1);

  // Another file: the map goes.
  app.CurrentFile = dir.Write("mol.xyz", "2\r\ntitle\r\nC 0 0 0\r\nO 0 1.2 0\r\n");
  viewer->LoadCurrentFile();
  QApplication::processEvents();
  EXPECT_FALSE(link->Map()->isVisible());
}

TEST_F(ViewerGridLinkTest, AStepPathListingOpensNoMap) {
  Open(std::string(QUORVEL_SHARED_DIR) + "/mopac22-daily/d_path/path_dce_step.out");
  EXPECT_EQ(app.model.StepCount, 25);
  EXPECT_EQ(link->Map(), nullptr);
}

}  // namespace
}  // namespace quorvel
