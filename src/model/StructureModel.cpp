#include "model/StructureModel.h"

#include "model/ElementTable.h"

namespace quorvel {

std::uint16_t PackSymbol(std::string_view symbol) {
  std::uint16_t packed = 0;
  if (!symbol.empty()) packed = static_cast<unsigned char>(symbol[0]);
  if (symbol.size() > 1)
    packed = static_cast<std::uint16_t>(packed | (static_cast<unsigned char>(symbol[1]) << 8));
  return packed;
}

std::string UnpackSymbol(std::uint16_t packed) {
  std::string text;
  const char first = static_cast<char>(packed & 0xFF);
  const char second = static_cast<char>(packed >> 8);
  if (second != '\0') {
    text.push_back(first);
    text.push_back(second);
  } else if (first != '\0') {
    text.push_back(first);
  }
  return text;
}

std::string StructureModel::SymbolText(std::int32_t atom, std::int32_t step) const {
  return UnpackSymbol(AtomSymbol[Index(atom, step)]);
}

float StructureModel::AtomRadius(std::int32_t atom, std::int32_t step) const {
  return ElementAt(ElementIndex[Index(atom, step)]).radius;
}

Colour StructureModel::AtomColour(std::int32_t atom, std::int32_t step) const {
  return ElementAt(ElementIndex[Index(atom, step)]).colour;
}

namespace {

// The tables a file fills: the counts, titles, symbols, coordinates and charges.
std::size_t ResizeReadTables(StructureModel& m, std::int32_t atoms, std::int32_t steps) {
  m.AtomCount = atoms;
  m.StepCount = steps;
  const std::size_t cells = static_cast<std::size_t>(atoms) * static_cast<std::size_t>(steps);
  m.StepAtomCount.assign(static_cast<std::size_t>(steps), atoms);
  m.StepTitle.resize(static_cast<std::size_t>(steps));
  m.AtomSymbol.resize(cells);
  m.FileX.resize(cells);
  m.FileY.resize(cells);
  m.FileZ.resize(cells);
  m.AtomCharge.resize(cells);
  return cells;
}

}  // namespace

void StructureModel::Resize(std::int32_t atoms, std::int32_t steps) {
  const std::size_t cells = ResizeReadTables(*this, atoms, steps);
  ElementIndex.resize(cells);
  DrawRadius.resize(cells);
  ViewX.resize(cells);
  ViewY.resize(cells);
  ViewZ.resize(cells);
  Bonds.Reset(atoms, steps);
}

void StructureModel::Clear() { *this = StructureModel{}; }

}  // namespace quorvel
