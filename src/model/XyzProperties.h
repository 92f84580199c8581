#pragma once
// Extended XYZ: a title line with a `Properties=` key says which columns the atom lines hold,
// as "name:type:count" triples (ASE writes "species:S:1:pos:R:3:tags:I:1:forces:R:3" whenever
// a frame has forces, momenta or tags). The reader takes the species, the positions and a
// charge column from where the title says, and ignores the rest; writers make the key match
// the columns they write. `Lattice=` and every other key are kept as they are.

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The columns of an extended XYZ atom line that the reader takes (0-based).
struct XyzColumns {
  int species = 0;
  int position = 1;  // the first of x, y and z
  int charge = -1;   // -1 when the title names no charge column
  std::string chargeName;
};

// The columns a title's `Properties=` gives: nothing when the title has no such key, or its
// value names no species (S:1, else an atomic number Z:I:1) or no pos (R:3) column, or is
// not a list of name:type:count triples. The charge is a `charges` or `charge` column (the
// calculated charges, as ASE names them) or else `initial_charges`, each R:1.
std::optional<XyzColumns> ReadPropertiesColumns(std::string_view title);

// `title` with the value of its `Properties=` key replaced by the columns a writer writes:
// species and pos, then the charge when `withCharges`, named as the title named its charge
// column (else "charges"). A title without the key is returned unchanged.
std::string TitleForWrittenColumns(std::string_view title, bool withCharges);

}  // namespace quorvel
