#include "mopac/SteppedPath.h"

#include "model/numbers.h"
#include "mopac/MopacText.h"

namespace quorvel {
using namespace mopac;

namespace {

// The ":" line of a point: `count` numbers after the colon.
bool ReadValueLine(std::string_view line, int count, double* values, double& heat) {
  std::vector<std::string_view> fields;
  SplitFields(line, fields);
  if (fields.size() < static_cast<std::size_t>(count) + 2 || fields[0] != ":") return false;
  for (int k = 0; k <= count; ++k) {
    const std::string_view f = fields[static_cast<std::size_t>(k) + 1];
    std::size_t used = 0;
    const double v = ReadLeadingNumber(f, &used);
    if (used != f.size()) return false;
    if (k < count)
      values[k] = v;
    else
      heat = v;
  }
  return true;
}

// The rows of the Z-matrix after line `from`: the keyword and title lines come first and
// are no rows; the rows end at the first line that is not one.
std::vector<GeometryRow> ZMatrixAfter(const std::vector<std::string_view>& lines,
                                      std::size_t from) {
  std::vector<GeometryRow> rows;
  GeometryRow row;
  std::size_t i = from;
  // At most a few lines of keywords, title and comment stand before the rows.
  for (const std::size_t stop = std::min(lines.size(), from + 8); i < stop; ++i)
    if (ReadGeometryRow(lines[i], row)) break;
  for (; i < lines.size() && ReadGeometryRow(lines[i], row); ++i) rows.push_back(row);
  return rows;
}

// The variables of the path: the values flagged -1, in the order of the rows.
void NameVariables(const std::vector<GeometryRow>& rows, SteppedPath& path) {
  int found = 0;
  for (std::size_t i = 0; i < rows.size() && found < path.variables; ++i)
    for (int k = 0; k < 3 && found < path.variables; ++k)
      if (rows[i].flags[static_cast<std::size_t>(k)] == -1)
        path.names[found++] = GeometryValueName(rows, i, k);
  for (int v = found; v < path.variables; ++v)
    path.names[v] = v == 0 ? "first variable" : "second variable";
}

}  // namespace

SteppedPath ReadSteppedPath(const std::vector<std::string_view>& lines) {
  SteppedPath path;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int variables = 0;
    if (BeginsWith(lines[i], kPathPointHeading) &&
        TrimBlanks(lines[i]) == "VARIABLE        FUNCTION")
      variables = 1;
    else if (BeginsWith(lines[i], kGridPointHeading))
      variables = 2;
    if (variables == 0) continue;
    if (path.variables == 0) path.variables = variables;
    if (variables != path.variables || i + 1 >= lines.size()) continue;
    SteppedPoint point;
    if (!ReadValueLine(lines[i + 1], variables, point.values, point.heat)) {
      path.problem = "the line after the heading of point " +
                     IntegerText(static_cast<std::int64_t>(path.points.size()) + 1) + " (line " +
                     IntegerText(static_cast<std::int64_t>(i) + 2) + ") holds no value and heat";
      return path;
    }
    const std::vector<GeometryRow> rows = ZMatrixAfter(lines, i + 2);
    if (rows.empty()) {
      path.problem = "point " + IntegerText(static_cast<std::int64_t>(path.points.size()) + 1) +
                     " (line " + IntegerText(static_cast<std::int64_t>(i) + 1) +
                     ") has no geometry";
      return path;
    }
    if (path.points.empty()) NameVariables(rows, path);
    std::string problem;
    point.atoms = CartesianGeometry(rows, problem);
    if (!problem.empty()) {
      path.problem = "in the geometry of point " +
                     IntegerText(static_cast<std::int64_t>(path.points.size()) + 1) + ", " +
                     problem;
      return path;
    }
    if (!path.points.empty() && point.atoms.size() != path.points.front().atoms.size()) {
      path.problem = "point " + IntegerText(static_cast<std::int64_t>(path.points.size()) + 1) +
                     " has another number of atoms than point 1";
      return path;
    }
    path.points.push_back(std::move(point));
  }
  if (path.variables == 2 && !path.points.empty()) {
    // Row-major: the first variable stays while the second runs through a row.
    const double first = path.points.front().values[0];
    std::size_t columns = 0;
    while (columns < path.points.size() && path.points[columns].values[0] == first) ++columns;
    path.columns = static_cast<int>(columns);
    path.rows = static_cast<int>(path.points.size() / columns);
    bool regular = path.points.size() % columns == 0;
    for (std::size_t p = 0; regular && p < path.points.size(); ++p)
      regular = path.points[p].values[0] == path.points[p - p % columns].values[0] &&
                path.points[p].values[1] == path.points[p % columns].values[1];
    if (!regular) path.problem = "its points do not form a grid of rows of the first variable";
  }
  return path;
}

}  // namespace quorvel
