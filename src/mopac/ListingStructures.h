#pragma once
// The structures a MOPAC listing holds, for the viewer: a reaction path's points, the points
// of a path stepped with STEP=/POINT= or of a 2-D grid, or else the final geometry of each
// job (its last CARTESIAN COORDINATES block) with the job's final heat of formation. The
// archive (.arc) gives its final geometry, a deck (.mop, .dat) its input geometry.

#include <string>
#include <string_view>
#include <vector>

#include "model/StructureText.h"
#include "mopac/ZMatrix.h"

namespace quorvel {

// One step as the viewer gets it: its title and atoms.
struct TitledStructure {
  std::string title;
  std::vector<CartesianAtom> atoms;
};

// The XYZ text of `steps`, one block each: the atom count, the title, "symbol x y z" lines,
// each line ended by `lineEnd`.
std::string StructuresAsXyz(const std::vector<TitledStructure>& steps,
                            std::string_view lineEnd = "\n");

struct SteppedPath;
// The steps of a stepped path or grid: every point, its variables' values and its heat in
// the title ("Cl4-C1-C2-Cl3 = 60.00000  HEAT OF FORMATION = -29.310918 KCAL/MOL").
std::vector<TitledStructure> SteppedPathSteps(const SteppedPath& path);

// The text of a listing split into lines (LF or CR LF ends), views into `text`.
std::vector<std::string_view> SplitListingLines(std::string_view text);

// A listing (.out) at `path` whose bytes are `text`.
StructureText ReadListingStructures(const std::string& path, std::string_view text);
// An archive (.arc).
StructureText ReadArchiveStructure(std::string_view text);
// A deck (.mop, .dat): the geometry of its first job.
StructureText ReadDeckStructure(std::string_view text);

// True when the first lines of `text` are those of a MOPAC listing: its banner, a
// "CALCULATION RESULTS" heading or MOPAC's closing line.
bool LooksLikeListing(std::string_view text);

}  // namespace quorvel
