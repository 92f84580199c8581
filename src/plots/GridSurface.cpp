#include "plots/GridSurface.h"

#include "model/numbers.h"
#include "mopac/ListingStructures.h"
#include "mopac/SteppedPath.h"
#include "platform/FileErrorText.h"
#include "platform/Files.h"

namespace quorvel {

GridSurface GridSurfaceOf(const SteppedPath& path) {
  GridSurface s;
  if (path.variables != 2 || !path.problem.empty() || path.rows < 1 || path.columns < 1) return s;
  s.names[0] = path.names[0];
  s.names[1] = path.names[1];
  const auto columns = static_cast<std::size_t>(path.columns);
  for (int r = 0; r < path.rows; ++r)
    s.first.push_back(path.points[static_cast<std::size_t>(r) * columns].values[0]);
  for (std::size_t c = 0; c < columns; ++c) s.second.push_back(path.points[c].values[1]);
  for (const SteppedPoint& p : path.points) s.heats.push_back(p.heat);
  return s;
}

bool ReadGridSurface(const std::string& listing, GridSurface& surface, std::string& error) {
  const FileContents file = ReadWholeFile(listing);
  if (file.error) {
    error = CannotReadText("file", listing, file.error);
    return false;
  }
  const SteppedPath path = ReadSteppedPath(SplitListingLines(file.bytes));
  if (!path.problem.empty()) {
    error = "This listing's grid cannot be read: " + path.problem + ".";
    return false;
  }
  surface = GridSurfaceOf(path);
  if (surface.Rows() == 0) {
    error =
        "This file holds no 2-D grid: it has no points printed under \"FIRST VARIABLE   "
        "SECOND VARIABLE FUNCTION\", as MOPAC prints those of a STEP1 STEP2 POINT1 POINT2 "
        "run.";
    return false;
  }
  return true;
}

int LowestGridPoint(const GridSurface& surface) {
  int best = 0;
  for (std::size_t p = 1; p < surface.heats.size(); ++p)
    if (surface.heats[p] < surface.heats[static_cast<std::size_t>(best)])
      best = static_cast<int>(p);
  return best;
}

int HighestGridPoint(const GridSurface& surface) {
  int best = 0;
  for (std::size_t p = 1; p < surface.heats.size(); ++p)
    if (surface.heats[p] > surface.heats[static_cast<std::size_t>(best)])
      best = static_cast<int>(p);
  return best;
}

std::string GridSurfaceCsv(const GridSurface& surface) {
  std::string text = surface.names[0] + "," + surface.names[1] + ",heat (kcal/mol)\n";
  for (int r = 0; r < surface.Rows(); ++r)
    for (int c = 0; c < surface.Columns(); ++c)
      text += PlainNumber(surface.first[static_cast<std::size_t>(r)]) + "," +
              PlainNumber(surface.second[static_cast<std::size_t>(c)]) + "," +
              PlainNumber(surface.Heat(r, c)) + "\n";
  return text;
}

std::vector<double> ContourLevels(const GridSurface& surface, int count) {
  std::vector<double> levels;
  if (surface.heats.empty() || count < 1) return levels;
  const double low = surface.heats[static_cast<std::size_t>(LowestGridPoint(surface))];
  const double high = surface.heats[static_cast<std::size_t>(HighestGridPoint(surface))];
  if (!(high > low)) return levels;
  for (int k = 1; k <= count; ++k) levels.push_back(low + (high - low) * k / (count + 1));
  return levels;
}

std::vector<ContourSegment> ContourSegments(const GridSurface& surface, double level) {
  std::vector<ContourSegment> out;
  const int rows = surface.Rows(), columns = surface.Columns();
  // Where the line crosses the edge from corner a to corner b.
  struct Pt {
    double x, y;
  };
  auto cross = [&](int ra, int ca, int rb, int cb) {
    const double ha = surface.Heat(ra, ca), hb = surface.Heat(rb, cb);
    const double t = (level - ha) / (hb - ha);
    const double xa = surface.second[static_cast<std::size_t>(ca)],
                 xb = surface.second[static_cast<std::size_t>(cb)];
    const double ya = surface.first[static_cast<std::size_t>(ra)],
                 yb = surface.first[static_cast<std::size_t>(rb)];
    return Pt{xa + t * (xb - xa), ya + t * (yb - ya)};
  };
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < columns; ++c) {
      // The corners in turn: (r, c), (r, c+1), (r+1, c+1), (r+1, c).
      const int cr[4] = {r, r, r + 1, r + 1}, cc[4] = {c, c + 1, c + 1, c};
      std::vector<Pt> crossings;
      for (int e = 0; e < 4; ++e) {
        const int a = e, b = (e + 1) % 4;
        const bool aAbove = surface.Heat(cr[a], cc[a]) >= level;
        const bool bAbove = surface.Heat(cr[b], cc[b]) >= level;
        if (aAbove != bAbove) crossings.push_back(cross(cr[a], cc[a], cr[b], cc[b]));
      }
      // Two crossings make one piece; four (a saddle) make two, paired in turn.
      for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
        out.push_back({crossings[k].x, crossings[k].y, crossings[k + 1].x, crossings[k + 1].y});
    }
  }
  return out;
}

}  // namespace quorvel
