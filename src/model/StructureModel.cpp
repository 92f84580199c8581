#include "model/StructureModel.h"

#include <iterator>

#include "model/ElementTable.h"
#include "model/ParallelSteps.h"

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

// Tables of fewer cells than this are sized one after the other.
constexpr std::size_t kParallelFrom = std::size_t{1} << 16;

}  // namespace

void StructureModel::Resize(std::int32_t atoms, std::int32_t steps) {
  AtomCount = atoms;
  StepCount = steps;
  const std::size_t cells = static_cast<std::size_t>(atoms) * static_cast<std::size_t>(steps);
  StepAtomCount.assign(static_cast<std::size_t>(steps), atoms);
  StepTitle.resize(static_cast<std::size_t>(steps));
  // Each table is filled with zeros by a thread of its own: a load sizes them all at once.
  std::vector<float>* floats[] = {&FileX,      &FileY, &FileZ, &AtomCharge,
                                  &DrawRadius, &ViewX, &ViewY, &ViewZ};
  constexpr auto kFloats = static_cast<std::int32_t>(std::size(floats));
  const int workers = cells >= kParallelFrom ? WorkerCount() : 1;
  ForEachStepInParallel(0, kFloats + 2, workers, [&](std::int32_t table, int) {
    if (table < kFloats)
      floats[table]->resize(cells);
    else if (table == kFloats)
      AtomSymbol.resize(cells);
    else
      ElementIndex.resize(cells);
  });
  Bonds.Reset(atoms, steps);
}

void StructureModel::ResizeFileTables(std::int32_t atoms, std::int32_t steps) {
  AtomCount = atoms;
  StepCount = steps;
  const std::size_t cells = static_cast<std::size_t>(atoms) * static_cast<std::size_t>(steps);
  StepAtomCount.assign(static_cast<std::size_t>(steps), atoms);
  StepTitle.resize(static_cast<std::size_t>(steps));
  AtomSymbol.resize(cells);
  for (auto* table : {&FileX, &FileY, &FileZ, &AtomCharge}) table->resize(cells);
  for (auto* table : {&DrawRadius, &ViewX, &ViewY, &ViewZ}) std::vector<float>().swap(*table);
  std::vector<std::uint8_t>().swap(ElementIndex);
  Bonds.Reset(atoms, 0);
}

void StructureModel::Clear() { *this = StructureModel{}; }

}  // namespace quorvel
