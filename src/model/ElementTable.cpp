#include "model/ElementTable.h"

#include <array>
#include <string>

#include "model/ElementData.h"
#include "model/StructureModel.h"
#include "platform/PlainText.h"

namespace quorvel {
namespace {

// The viewer's own radii and colours of the elements it always knew; every other element
// takes its published covalent radius and colour.
struct OwnRow {
  int atomicNumber;
  float radius;
  Colour colour;
};
constexpr std::array<OwnRow, 21> kOwnRows = {{
    {1, 0.85F, MakeColour(255, 255, 255)},  {3, 0.85F, MakeColour(200, 200, 255)},
    {4, 0.9F, MakeColour(200, 200, 255)},   {5, 1.7F, MakeColour(0, 170, 0)},
    {6, 1.6F, MakeColour(150, 120, 150)},   {7, 1.45F, MakeColour(0, 0, 155)},
    {8, 1.35F, MakeColour(240, 0, 0)},      {9, 1.2F, MakeColour(0, 175, 0)},
    {13, 1.65F, MakeColour(240, 240, 255)}, {14, 1.75F, MakeColour(220, 150, 220)},
    {15, 1.65F, MakeColour(170, 85, 85)},   {16, 1.7F, MakeColour(255, 255, 0)},
    {17, 1.8F, MakeColour(100, 230, 0)},    {32, 2.2F, MakeColour(180, 0, 180)},
    {34, 2.3F, MakeColour(155, 155, 0)},    {35, 2.2F, MakeColour(128, 200, 50)},
    {50, 2.5F, MakeColour(150, 150, 180)},  {80, 2.7F, MakeColour(150, 150, 180)},
    {82, 2.7F, MakeColour(150, 150, 180)},  {52, 2.6F, MakeColour(100, 100, 0)},
    {53, 2.5F, MakeColour(255, 0, 255)},
}};

constexpr std::uint8_t kDefaultRow = 0;

// Row 0 is the default row; row Z is the element of atomic number Z.
struct Rows {
  std::array<ElementRow, kLastElement + 1> row{};
  Rows() {
    row[kDefaultRow] = {nullptr, 0.5F, MakeColour(100, 50, 255)};
    for (int z = 1; z <= kLastElement; ++z) {
      const PublishedElement& e = ElementByNumber(z);
      // AtomRadius is 5/3 of the covalent radius, which bond perception takes as 3/5 of it.
      row[static_cast<std::size_t>(z)] = {
          e.symbol, static_cast<float>(static_cast<double>(e.covalentRadius) * 5.0 / 3.0), e.colour,
          true};
    }
    for (const OwnRow& own : kOwnRows) {
      ElementRow& r = row[static_cast<std::size_t>(own.atomicNumber)];
      r.radius = own.radius;
      r.colour = own.colour;
      r.published = false;
    }
  }
};

const Rows& Table() {
  static const Rows rows;
  return rows;
}

// Every packed symbol maps to its row at once: the load looks up every atom of every step.
struct PackedLookup {
  std::array<std::uint8_t, 65536> row{};
  PackedLookup() {
    row.fill(kDefaultRow);
    for (int z = 1; z <= kLastElement; ++z) {
      const std::string symbol = ElementByNumber(z).symbol;
      const std::string lower = LowerAscii(symbol);
      row[PackSymbol(symbol)] = static_cast<std::uint8_t>(z);
      row[PackSymbol(lower)] = static_cast<std::uint8_t>(z);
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
  const Rows& rows = Table();
  return rows.row[index < rows.row.size() ? index : kDefaultRow];
}

float SmallDrawRadius(float atomRadius) {
  return static_cast<float>(0.15 * static_cast<double>(atomRadius));
}

void AssignAtomAttributes(StructureModel& model, std::int32_t atom, std::int32_t step) {
  const std::size_t i = model.Index(atom, step);
  const std::uint8_t row = LookupPackedElement(model.AtomSymbol[i]);
  model.ElementIndex[i] = row;
  model.DrawRadius[i] = SmallDrawRadius(ElementAt(row).radius);
}

void AssignAllAtomAttributes(StructureModel& model) {
  const Rows& rows = Table();
  const std::size_t cells = model.AtomSymbol.size();
  for (std::size_t i = 0; i < cells; ++i) {
    const std::uint8_t row = LookupPackedElement(model.AtomSymbol[i]);
    model.ElementIndex[i] = row;
    model.DrawRadius[i] = SmallDrawRadius(rows.row[row].radius);
  }
}

}  // namespace quorvel
