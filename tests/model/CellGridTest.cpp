#include "model/CellGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace quorvel {
namespace {

struct Points {
  std::vector<float> x, y, z;
  void Add(float px, float py, float pz) {
    x.push_back(px);
    y.push_back(py);
    z.push_back(pz);
  }
  std::int32_t Size() const { return static_cast<std::int32_t>(x.size()); }
};

// The cells the grid should make, worked out atom by atom: cell coordinates counted from
// each axis's smallest finite coordinate, cells in (x, y, z) order, atoms increasing.
std::map<std::array<std::int64_t, 3>, std::vector<std::int32_t>> ExpectedCells(const Points& p,
                                                                               double edge) {
  double low[3] = {INFINITY, INFINITY, INFINITY};
  for (std::int32_t i = 0; i < p.Size(); ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!std::isfinite(p.x[k]) || !std::isfinite(p.y[k]) || !std::isfinite(p.z[k])) continue;
    low[0] = std::min(low[0], static_cast<double>(p.x[k]));
    low[1] = std::min(low[1], static_cast<double>(p.y[k]));
    low[2] = std::min(low[2], static_cast<double>(p.z[k]));
  }
  auto cell = [edge](float v, double lowest) {
    const double q = (static_cast<double>(v) - lowest) / edge;
    const auto most = static_cast<double>(CellGrid::kMaxCell);
    return q >= most ? static_cast<std::int64_t>(CellGrid::kMaxCell) : static_cast<std::int64_t>(q);
  };
  std::map<std::array<std::int64_t, 3>, std::vector<std::int32_t>> cells;
  for (std::int32_t i = 0; i < p.Size(); ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!std::isfinite(p.x[k]) || !std::isfinite(p.y[k]) || !std::isfinite(p.z[k])) continue;
    cells[{cell(p.x[k], low[0]), cell(p.y[k], low[1]), cell(p.z[k], low[2])}].push_back(i);
  }
  return cells;
}

void ExpectGridHolds(const CellGrid& grid, const Points& p, double edge) {
  const auto expected = ExpectedCells(p, edge);
  ASSERT_EQ(grid.Cells(), expected.size());
  std::size_t c = 0;
  for (const auto& [place, atoms] : expected) {
    EXPECT_EQ(grid.Place(c), place) << "cell " << c;
    const std::vector<std::int32_t> held(
        grid.Atoms().begin() + static_cast<std::ptrdiff_t>(grid.CellBegin(c)),
        grid.Atoms().begin() + static_cast<std::ptrdiff_t>(grid.CellEnd(c)));
    EXPECT_EQ(held, atoms) << "cell " << c;
    EXPECT_EQ(grid.Find(place[0], place[1], place[2]), static_cast<std::int64_t>(c));
    ++c;
  }
}

TEST(CellGrid, SortsAtomsIntoCellsInOrderDenseOrHashed) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    Points points;
  };
  Points compact;  // a small molecule: few cells, the dense array
  for (int k = 0; k < 40; ++k)
    compact.Add(static_cast<float>(k % 4) * 0.7F, static_cast<float>(k % 3) * 1.1F,
                static_cast<float>(k % 5) * 0.9F);
  Points spread = compact;  // two molecules far apart: the hash
  for (int k = 0; k < 40; ++k)
    spread.Add(500.0F + static_cast<float>(k % 4), -300.0F, 800.0F + static_cast<float>(k % 2));
  Points unreadable = compact;  // atoms with a coordinate that is not finite are left out
  unreadable.x[3] = nan;
  unreadable.y[7] = inf;
  unreadable.z[11] = -inf;
  Points far;  // beyond 2^21 cells: the outermost cell holds them
  far.Add(0, 0, 0);
  far.Add(1e30F, 0, 0);
  far.Add(1e30F, 1e30F, 1e30F);
  far.Add(0.5F, 0, 0);
  Case cases[] = {
      {"compact", compact}, {"spread", spread}, {"unreadable", unreadable}, {"far", far}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CellGrid grid;
    grid.Build(c.points.x.data(), c.points.y.data(), c.points.z.data(), c.points.Size(), 1.25);
    ExpectGridHolds(grid, c.points, 1.25);
  }
}

TEST(CellGrid, FindsNoCellWhereNoAtomIsAndKeepsNothingOfTheStepBefore) {
  Points two;
  two.Add(0, 0, 0);
  two.Add(3, 0, 0);  // cells 0 and 2 along x: cell 1 between them is empty
  CellGrid grid;
  Points many;
  for (int k = 0; k < 100; ++k) many.Add(static_cast<float>(k), 0, 0);
  grid.Build(many.x.data(), many.y.data(), many.z.data(), many.Size(), 1.0);
  grid.Build(two.x.data(), two.y.data(), two.z.data(), two.Size(), 1.5);
  ExpectGridHolds(grid, two, 1.5);
  EXPECT_EQ(grid.Find(1, 0, 0), -1);
  EXPECT_EQ(grid.Find(-1, 0, 0), -1);
  EXPECT_EQ(grid.Find(0, 1, 0), -1);
  EXPECT_EQ(grid.Find(3, 0, 0), -1);

  Points none;
  none.Add(std::numeric_limits<float>::quiet_NaN(), 0, 0);
  grid.Build(none.x.data(), none.y.data(), none.z.data(), none.Size(), 1.0);
  EXPECT_EQ(grid.Cells(), 0U);
  EXPECT_TRUE(grid.Atoms().empty());
  EXPECT_EQ(grid.Find(0, 0, 0), -1);
}

}  // namespace
}  // namespace quorvel
