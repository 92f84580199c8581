#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "model/ElementData.h"
#include "model/ElementTable.h"
#include "model/StructureModel.h"

namespace quorvel {
namespace {

struct ElementCase {
  const char* symbol;
  float radius;
  int r, g, b;
};

// The element table as the program documents it, row by row.
constexpr ElementCase kTable[] = {
    {"H", 0.85F, 255, 255, 255},  {"Li", 0.85F, 200, 200, 255}, {"Be", 0.9F, 200, 200, 255},
    {"B", 1.7F, 0, 170, 0},       {"C", 1.6F, 150, 120, 150},   {"N", 1.45F, 0, 0, 155},
    {"O", 1.35F, 240, 0, 0},      {"F", 1.2F, 0, 175, 0},       {"Al", 1.65F, 240, 240, 255},
    {"Si", 1.75F, 220, 150, 220}, {"P", 1.65F, 170, 85, 85},    {"S", 1.7F, 255, 255, 0},
    {"Cl", 1.8F, 100, 230, 0},    {"Ge", 2.2F, 180, 0, 180},    {"Se", 2.3F, 155, 155, 0},
    {"Br", 2.2F, 128, 200, 50},   {"Sn", 2.5F, 150, 150, 180},  {"Hg", 2.7F, 150, 150, 180},
    {"Pb", 2.7F, 150, 150, 180},  {"Te", 2.6F, 100, 100, 0},    {"I", 2.5F, 255, 0, 255},
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(ElementTable, EveryRowInCapitalisedAndLowerCaseForm) {
  for (const ElementCase& e : kTable) {
    for (const std::string& form : {std::string(e.symbol), Lower(e.symbol)}) {
      SCOPED_TRACE(form);
      const ElementRow& row = ElementAt(LookupElement(form));
      ASSERT_NE(row.symbol, nullptr);
      EXPECT_STREQ(row.symbol, e.symbol);
      EXPECT_EQ(row.radius, e.radius);
      EXPECT_EQ(row.colour, MakeColour(e.r, e.g, e.b));
      EXPECT_EQ(LookupPackedElement(PackSymbol(form)), LookupElement(form));
    }
  }
}

TEST(ElementTable, OtherFormsFallToTheDefaultRow) {
  for (const char* symbol : {"CL", "cL", "LI", "BE", "hG", "NA", "nA", "CU", "H-", "X", "Xx", "",
                             " H", "H ", "Clx", "6", "\t"}) {
    SCOPED_TRACE(symbol);
    EXPECT_EQ(LookupElement(symbol), DefaultElementIndex());
  }
  const ElementRow& fallback = ElementAt(DefaultElementIndex());
  EXPECT_EQ(fallback.symbol, nullptr);
  EXPECT_EQ(fallback.radius, 0.5F);
  EXPECT_EQ(fallback.colour, MakeColour(100, 50, 255));
  // An index past the table reads as the default row rather than past its end.
  EXPECT_EQ(&ElementAt(200), &fallback);
}

// A few rows checked against the published tables: covalent radii of Cordero et al. (2008),
// Table 2, and the Jmol colours. The viewer's size is 5/3 of the covalent radius.
TEST(ElementTable, OtherElementsTakeThePublishedRadiusAndColour) {
  struct Published {
    int z;
    const char* symbol;
    float covalent;
    std::uint32_t jmol;
  } rows[] = {
      {11, "Na", 1.66F, 0xAB5CF2}, {22, "Ti", 1.60F, 0xBFC2C7}, {26, "Fe", 1.32F, 0xE06633},
      {29, "Cu", 1.32F, 0xC88033}, {30, "Zn", 1.22F, 0x7D80B0}, {47, "Ag", 1.45F, 0xC0C0C0},
      {78, "Pt", 1.36F, 0xD0D0E0}, {79, "Au", 1.36F, 0xFFD123}, {92, "U", 1.96F, 0x008FFF},
      {96, "Cm", 1.69F, 0x785CE3}, {2, "He", 0.28F, 0xD9FFFF},  {118, "Og", 1.60F, 0xEB0026},
  };
  for (const Published& p : rows) {
    SCOPED_TRACE(p.symbol);
    const Colour jmol =
        MakeColour(static_cast<int>(p.jmol >> 16), static_cast<int>((p.jmol >> 8) & 0xFF),
                   static_cast<int>(p.jmol & 0xFF));
    const PublishedElement& e = ElementByNumber(p.z);
    EXPECT_STREQ(e.symbol, p.symbol);
    EXPECT_EQ(e.covalentRadius, p.covalent);
    EXPECT_EQ(e.colour, jmol);
    for (const std::string& form : {std::string(p.symbol), Lower(p.symbol)}) {
      const std::uint8_t index = LookupElement(form);
      EXPECT_EQ(index, p.z) << form;
      EXPECT_FLOAT_EQ(ElementAt(index).radius, p.covalent * 5.0F / 3.0F);
      EXPECT_EQ(ElementAt(index).colour, jmol);
    }
  }
  // The viewer's own elements keep their own rows, not the published ones.
  EXPECT_EQ(ElementAt(LookupElement("C")).radius, 1.6F);
  EXPECT_EQ(ElementByNumber(6).covalentRadius, 0.76F);
  // Every element has a symbol of one or two letters, found again by its lookup.
  for (int z = 1; z <= kLastElement; ++z) {
    const std::string symbol = ElementByNumber(z).symbol;
    EXPECT_TRUE(symbol.size() == 1 || symbol.size() == 2) << z;
    EXPECT_EQ(LookupElement(symbol), z) << symbol;
  }
}

TEST(ElementTable, AtomicNumbersWrittenAsDigits) {
  struct Case {
    const char* text;
    int z;
  } cases[] = {{"1", 1}, {"6", 6},  {"26", 26}, {"118", 118}, {"0", 0},    {"119", 0},
               {"", 0},  {"6a", 0}, {"-6", 0},  {"+6", 0},    {"1000", 0}, {"C", 0}};
  for (const Case& c : cases) EXPECT_EQ(AtomicNumberOfDigits(c.text), c.z) << c.text;
}

TEST(ElementTable, AssignAtomAttributesLooksUpEachStepOnItsOwn) {
  StructureModel model;
  model.Resize(2, 2);
  model.AtomSymbol[model.Index(0, 0)] = PackSymbol("h");
  model.AtomSymbol[model.Index(1, 0)] = PackSymbol("CL");
  model.AtomSymbol[model.Index(0, 1)] = PackSymbol("O");
  model.AtomSymbol[model.Index(1, 1)] = PackSymbol("Cl");
  model.DrawRadius.assign(4, 9.0F);  // whatever size was in force before
  for (std::int32_t s = 0; s < 2; ++s)
    for (std::int32_t a = 0; a < 2; ++a) AssignAtomAttributes(model, a, s);

  EXPECT_EQ(model.AtomRadius(0, 0), 0.85F);
  EXPECT_EQ(model.AtomColour(0, 0), MakeColour(255, 255, 255));
  EXPECT_EQ(model.AtomRadius(1, 0), 0.5F);
  EXPECT_EQ(model.AtomRadius(0, 1), 1.35F);
  EXPECT_EQ(model.AtomRadius(1, 1), 1.8F);
  EXPECT_EQ(model.AtomColour(1, 1), MakeColour(100, 230, 0));
  for (std::int32_t s = 0; s < 2; ++s)
    for (std::int32_t a = 0; a < 2; ++a)
      EXPECT_FLOAT_EQ(model.DrawRadius[model.Index(a, s)], 0.15F * model.AtomRadius(a, s));

  StructureModel all = model;
  all.DrawRadius.assign(4, 9.0F);
  all.ElementIndex.assign(4, 0);
  AssignAllAtomAttributes(all);
  EXPECT_EQ(all.ElementIndex, model.ElementIndex);
  EXPECT_EQ(all.DrawRadius, model.DrawRadius);
}

}  // namespace
}  // namespace quorvel
