#pragma once
// The points of a path stepped with STEP=/POINT= and of a 2-D grid (STEP1 STEP2 POINT1
// POINT2) in a listing of today's MOPAC. Each point is printed as its Z-matrix only, after a
// line " :  value  heat" (a grid: " :  first  second  heat") under a heading "VARIABLE
// FUNCTION" ("FIRST VARIABLE   SECOND VARIABLE FUNCTION"). A grid runs serpentine while it
// computes, printing bare ":" lines, and then prints every point again in row-major order
// (first variable slow) under the headings: those are the points read here. The values keep
// MOPAC's running count past 360 (60 ... 420) while the Z-matrices print the angle wrapped.

#include <string>
#include <string_view>
#include <vector>

#include "mopac/ZMatrix.h"

namespace quorvel {

struct SteppedPoint {
  double values[2] = {0, 0};  // the variable, or the first and second variable of a grid
  double heat = 0;            // kcal/mol, as the ":" line prints it
  std::vector<CartesianAtom> atoms;
};

struct SteppedPath {
  int variables = 0;                 // 0: the listing is no stepped path; 1: a path; 2: a grid
  std::string names[2];              // the variables, as GeometryValueName gives them
  std::vector<SteppedPoint> points;  // file order; a grid's in row-major order
  int rows = 0, columns = 0;         // a grid's points of the first and the second variable
  std::string problem;               // why a stepped path could not be read; empty when it was
};

// The heading lines of the two kinds of point block.
inline constexpr std::string_view kPathPointHeading = "          VARIABLE        FUNCTION";
inline constexpr std::string_view kGridPointHeading =
    "       FIRST VARIABLE   SECOND VARIABLE FUNCTION";

// Reads the stepped path or grid of a listing split into `lines`.
SteppedPath ReadSteppedPath(const std::vector<std::string_view>& lines);

}  // namespace quorvel
