#pragma once
// Published data of every element up to 118: its symbol, its covalent radius and its usual
// colour. The element table builds the viewer's radii and colours from it.

#include <cstdint>
#include <string_view>

#include "platform/Colour.h"

namespace quorvel {

inline constexpr int kLastElement = 118;

struct PublishedElement {
  const char* symbol;
  float covalentRadius;  // Angstrom
  Colour colour;
};

// The element of atomic number 1..kLastElement.
const PublishedElement& ElementByNumber(int atomicNumber);

// The atomic number of an element symbol written in any case ("Cl", "CL", "cl"); 0 for a
// symbol that names no element.
int AtomicNumberOfSymbol(std::string_view symbol);

// The atomic number a symbol written as a whole number stands for ("6" is carbon): 1 to
// kLastElement when `symbol` is nothing but digits with that value, else 0.
int AtomicNumberOfDigits(std::string_view symbol);

}  // namespace quorvel
