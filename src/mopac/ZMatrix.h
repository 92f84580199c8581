#pragma once
// MOPAC geometry rows, as decks, archives and the listings of stepped paths print them:
// a symbol (a PDB label in brackets after it is passed over), then three values each with
// an optional optimisation flag, then, for internal coordinates, the three atoms they refer
// to. "C  1.53 1  110.0 1  60.0 -1  1 2 3" is an internal row; "C 0.00 1 1.16 1 0.0 1" and
// "O 1.16 0.0 0.0" are Cartesian. Internal coordinates are built into Cartesian ones the way
// MOPAC places them: atom 1 at the origin, atom 2 on +x, atom 3 in the xy plane (y >= 0);
// dummy atoms (XX) take part in the building and are then dropped.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

struct GeometryRow {
  std::string symbol;              // as written, the label cut ("C", "Cl", "XX", "6")
  std::array<double, 3> values{};  // x, y, z in Å, or bond (Å), angle and dihedral (°)
  std::array<int, 3> flags{};      // optimisation flags: 1, 0 or -1 (the path's variable)
  std::array<int, 3> partners{};   // 1-based atoms of the bond, angle and dihedral; 0 none
  bool internal = false;           // the row gave partner atoms
};

// One geometry row taken apart; false when `line` is not one (too few numbers, no symbol).
bool ReadGeometryRow(std::string_view line, GeometryRow& row);

// True for a dummy atom's symbol: "XX", "X" or 99; "Tv" (a translation vector) too, which
// is no atom either.
bool IsDummySymbol(std::string_view symbol);

struct CartesianAtom {
  std::string symbol;
  double x = 0, y = 0, z = 0;
};

// The Cartesian atoms of a geometry, dummies dropped. Rows with partners are placed from
// them; rows without partners keep their values as x, y, z. Empty, with `problem` set, when a
// row refers to itself, to a later atom or to an atom out of range.
std::vector<CartesianAtom> CartesianGeometry(const std::vector<GeometryRow>& rows,
                                             std::string& problem);

// The name of the geometry value that row `index` (0-based) flags at `which` (0 bond,
// 1 angle, 2 dihedral), with the atoms it spans: "C2-C1 distance (Å)",
// "O4-C3-C2-C1 dihedral (°)". Dummy atoms count in the numbering, as in the deck.
std::string GeometryValueName(const std::vector<GeometryRow>& rows, std::size_t index, int which);

}  // namespace quorvel
