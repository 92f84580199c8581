#include <gtest/gtest.h>

#include <cctype>
#include <string>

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
  for (const char* symbol :
       {"CL", "cL", "LI", "BE", "hG", "H-", "X", "Xx", "", " H", "H ", "Na", "Clx", "\t"}) {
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
