#pragma once
// The heat of a 2-D grid over its two variables: MOPAC's surface, read from the listing,
// its table, its lowest and highest points and the contour lines of the map.

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

struct SteppedPath;

struct GridSurface {
  std::string names[2];        // the first variable (the rows) and the second (the columns)
  std::vector<double> first;   // the rows' values, as MOPAC counts them (60 ... 420)
  std::vector<double> second;  // the columns' values
  std::vector<double> heats;   // kcal/mol, row-major: point r * columns + c
  int Rows() const { return static_cast<int>(first.size()); }
  int Columns() const { return static_cast<int>(second.size()); }
  double Heat(int row, int column) const {
    return heats[static_cast<std::size_t>(row) * second.size() + static_cast<std::size_t>(column)];
  }
};

// The surface of a grid read from a listing; empty (no rows) when `path` is not a grid.
GridSurface GridSurfaceOf(const SteppedPath& path);

// Reads the grid of the listing at `listing`; false with `error` saying why when the file
// cannot be read or holds no grid.
bool ReadGridSurface(const std::string& listing, GridSurface& surface, std::string& error);

// The 0-based point of the lowest and of the highest heat (the first of equal ones).
int LowestGridPoint(const GridSurface& surface);
int HighestGridPoint(const GridSurface& surface);

// The table: a heading, then one row per point in row-major order: first value, second
// value, heat (kcal/mol).
std::string GridSurfaceCsv(const GridSurface& surface);

// The heats the contour lines are drawn at: `count` levels evenly between the lowest and the
// highest heat, both ends left out.
std::vector<double> ContourLevels(const GridSurface& surface, int count);

// One piece of a contour line, in the map's coordinates (x the second variable, y the
// first).
struct ContourSegment {
  double x1, y1, x2, y2;
};
// The pieces of the line of heat `level` over the grid's cells (marching squares).
std::vector<ContourSegment> ContourSegments(const GridSurface& surface, double level);

}  // namespace quorvel
