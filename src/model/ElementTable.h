#pragma once
// Element radii and colours: the only element data of the viewer. Every element up to 118
// has a row, and row Z is the element of atomic number Z; row 0 is the default row. A symbol
// matches a row in exactly the capitalised form ("Cl") or in the same letters all in lower
// case ("cl"); any other form falls to the default row.

#include <cstdint>
#include <string_view>

#include "platform/Colour.h"

namespace quorvel {

struct ElementRow {
  const char* symbol;  // nullptr for the default row
  float radius;        // AtomRadius, Angstrom
  Colour colour;
  // Its radius is a published covalent radius (a mean bond length), not one of the viewer's
  // own 21 elements or the default row, whose radii already make room for longer bonds.
  bool published = false;
};

// The row index for a symbol; DefaultElementIndex() when it is not recognised.
std::uint8_t LookupElement(std::string_view symbol);
// The same for a symbol packed by PackSymbol (StructureModel.h), as the model stores it.
std::uint8_t LookupPackedElement(std::uint16_t packedSymbol);
std::uint8_t DefaultElementIndex();
const ElementRow& ElementAt(std::uint8_t index);

// The "&Small" disc radius of an atom: 0.15 x AtomRadius, rounded to single precision.
float SmallDrawRadius(float atomRadius);

struct StructureModel;
// Sets ElementIndex and DrawRadius (0.15 x AtomRadius) of one atom of one step.
void AssignAtomAttributes(StructureModel& model, std::int32_t atom, std::int32_t step);
// AssignAtomAttributes for every atom of every step, as the load does.
void AssignAllAtomAttributes(StructureModel& model);

}  // namespace quorvel
