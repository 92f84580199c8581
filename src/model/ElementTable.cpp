#include "model/ElementTable.h"

#include <array>
#include <cctype>
#include <string>

#include "model/StructureModel.h"

namespace quorvel {
namespace {

constexpr std::array<ElementRow, 22> kRows = {{
    {"H", 0.85F, MakeColour(255, 255, 255)},  {"Li", 0.85F, MakeColour(200, 200, 255)},
    {"Be", 0.9F, MakeColour(200, 200, 255)},  {"B", 1.7F, MakeColour(0, 170, 0)},
    {"C", 1.6F, MakeColour(150, 120, 150)},   {"N", 1.45F, MakeColour(0, 0, 155)},
    {"O", 1.35F, MakeColour(240, 0, 0)},      {"F", 1.2F, MakeColour(0, 175, 0)},
    {"Al", 1.65F, MakeColour(240, 240, 255)}, {"Si", 1.75F, MakeColour(220, 150, 220)},
    {"P", 1.65F, MakeColour(170, 85, 85)},    {"S", 1.7F, MakeColour(255, 255, 0)},
    {"Cl", 1.8F, MakeColour(100, 230, 0)},    {"Ge", 2.2F, MakeColour(180, 0, 180)},
    {"Se", 2.3F, MakeColour(155, 155, 0)},    {"Br", 2.2F, MakeColour(128, 200, 50)},
    {"Sn", 2.5F, MakeColour(150, 150, 180)},  {"Hg", 2.7F, MakeColour(150, 150, 180)},
    {"Pb", 2.7F, MakeColour(150, 150, 180)},  {"Te", 2.6F, MakeColour(100, 100, 0)},
    {"I", 2.5F, MakeColour(255, 0, 255)},     {nullptr, 0.5F, MakeColour(100, 50, 255)},
}};

constexpr std::uint8_t kDefaultRow = static_cast<std::uint8_t>(kRows.size() - 1);

// Every packed symbol maps to its row at once: the load looks up every atom of every step.
struct PackedLookup {
  std::array<std::uint8_t, 65536> row{};
  PackedLookup() {
    row.fill(kDefaultRow);
    for (std::size_t i = 0; i < kDefaultRow; ++i) {
      const std::string symbol = kRows[i].symbol;
      std::string lower = symbol;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      row[PackSymbol(symbol)] = static_cast<std::uint8_t>(i);
      row[PackSymbol(lower)] = static_cast<std::uint8_t>(i);
    }
  }
};

const PackedLookup& Lookup() {
  static const PackedLookup lookup;
  return lookup;
}

}  // namespace

std::uint8_t LookupElement(std::string_view symbol) {
  // A NUL character would pack like a shorter symbol; no element has one.
  if (symbol.empty() || symbol.size() > 2 || symbol.find('\0') != std::string_view::npos)
    return kDefaultRow;
  return Lookup().row[PackSymbol(symbol)];
}

std::uint8_t LookupPackedElement(std::uint16_t packedSymbol) { return Lookup().row[packedSymbol]; }

std::uint8_t DefaultElementIndex() { return kDefaultRow; }

const ElementRow& ElementAt(std::uint8_t index) {
  return kRows[index < kRows.size() ? index : kDefaultRow];
}

float SmallDrawRadius(float atomRadius) {
  return static_cast<float>(0.15 * static_cast<double>(atomRadius));
}

void AssignAtomAttributes(StructureModel& model, std::int32_t atom, std::int32_t step) {
  const std::size_t i = model.Index(atom, step);
  const std::uint8_t row = LookupPackedElement(model.AtomSymbol[i]);
  model.ElementIndex[i] = row;
  model.DrawRadius[i] = SmallDrawRadius(kRows[row].radius);
}

void AssignAllAtomAttributes(StructureModel& model) {
  const std::size_t cells = model.AtomSymbol.size();
  for (std::size_t i = 0; i < cells; ++i) {
    const std::uint8_t row = LookupPackedElement(model.AtomSymbol[i]);
    model.ElementIndex[i] = row;
    model.DrawRadius[i] = SmallDrawRadius(kRows[row].radius);
  }
}

}  // namespace quorvel
