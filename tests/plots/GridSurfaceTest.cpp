// The surface of a 2-D grid: read from MOPAC's listing in row-major order, its table, its
// extremes, and the contour lines through its cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/TempFiles.h"
#include "plots/GridSurface.h"

namespace quorvel {
namespace {

const std::string kGrid =
    std::string(QUORVEL_SHARED_DIR) + "/mopac22-daily/e_grid/grid_propanol.out";

TEST(GridSurface, ReadInRowMajorOrderWithMopacsCountPast360) {
  GridSurface s;
  std::string error;
  ASSERT_TRUE(ReadGridSurface(kGrid, s, error)) << error;
  ASSERT_EQ(s.Rows(), 7);
  ASSERT_EQ(s.Columns(), 7);
  EXPECT_DOUBLE_EQ(s.first.back(), 420.0);
  EXPECT_DOUBLE_EQ(s.second.back(), 420.0);
  // Row 120 was computed from 420 down to 60; here it runs up, as the table prints it.
  EXPECT_DOUBLE_EQ(s.Heat(1, 6), -61.441127);
  EXPECT_DOUBLE_EQ(s.Heat(1, 5), -60.767938);
  EXPECT_EQ(LowestGridPoint(s), 2 * 7 + 6);
  EXPECT_EQ(HighestGridPoint(s), 5 * 7 + 2);
  const std::string csv = GridSurfaceCsv(s);
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "O4-C3-C2-C1 dihedral (\u00b0),H5-O4-C3-C2 dihedral (\u00b0),heat (kcal/mol)");
  EXPECT_NE(csv.find("\n60,60,-62.121672\n60,120,-60.160511\n"), std::string::npos);
  EXPECT_NE(csv.find("\n180,420,-62.721907\n"), std::string::npos);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 50);
}

TEST(GridSurface, FilesWithoutAGridSayWhy) {
  GridSurface s;
  std::string error;
  EXPECT_FALSE(ReadGridSurface(
      std::string(QUORVEL_SHARED_DIR) + "/mopac22-daily/d_path/path_dce_step.out", s, error));
  EXPECT_EQ(error,
            "This file holds no 2-D grid: it has no points printed under \"FIRST VARIABLE   "
            "SECOND VARIABLE FUNCTION\", as MOPAC prints those of a STEP1 STEP2 POINT1 POINT2 "
            "run.");
  EXPECT_FALSE(ReadGridSurface("/no/such/grid.out", s, error));
  EXPECT_NE(error.find("/no/such/grid.out"), std::string::npos);
}

TEST(GridSurface, ContourPiecesCrossTheCellsWhereTheHeatPassesTheLevel) {
  // A plane rising along the second variable: the line of 1.5 runs straight up at x = 15.
  GridSurface s;
  s.first = {0, 10, 20};
  s.second = {0, 10, 20};
  s.heats = {0, 1, 2, 0, 1, 2, 0, 1, 2};
  const std::vector<ContourSegment> pieces = ContourSegments(s, 1.5);
  ASSERT_EQ(pieces.size(), 2U);
  for (const ContourSegment& p : pieces) {
    EXPECT_DOUBLE_EQ(p.x1, 15.0);
    EXPECT_DOUBLE_EQ(p.x2, 15.0);
    EXPECT_DOUBLE_EQ(std::fabs(p.y2 - p.y1), 10.0);
  }
  EXPECT_TRUE(ContourSegments(s, 5.0).empty());
  const std::vector<double> levels = ContourLevels(s, 3);
  ASSERT_EQ(levels.size(), 3U);
  EXPECT_DOUBLE_EQ(levels[0], 0.5);
  EXPECT_DOUBLE_EQ(levels[2], 1.5);
  // A saddle: four crossings make two pieces.
  s.first = {0, 1};
  s.second = {0, 1};
  s.heats = {1, 0, 0, 1};
  EXPECT_EQ(ContourSegments(s, 0.5).size(), 2U);
  // A flat surface has no levels.
  s.heats = {1, 1, 1, 1};
  EXPECT_TRUE(ContourLevels(s, 10).empty());
}

}  // namespace
}  // namespace quorvel
