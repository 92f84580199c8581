#include <gtest/gtest.h>

#include <string>

#include "model/XyzProperties.h"

namespace quorvel {
namespace {

TEST(XyzProperties, ColumnsOfATitle) {
  struct Case {
    const char* title;
    bool usable;
    int species, position, charge;
    const char* chargeName;
  } cases[] = {
      {"Properties=species:S:1:pos:R:3", true, 0, 1, -1, ""},
      {"Properties=species:S:1:pos:R:3:tags:I:1:forces:R:3 energy=-1.5 pbc=\"F F F\"", true, 0, 1,
       -1, ""},
      {"Lattice=\"0.0 2.82 2.82 2.82 0.0 2.82 2.82 2.82 0.0\" "
       "Properties=species:S:1:pos:R:3:momenta:R:3:charge:R:1 energy=-7.0 pbc=\"T T T\"",
       true, 0, 1, 7, "charge"},
      // Calculated charges before the initial ones, wherever they stand.
      {"Properties=species:S:1:pos:R:3:initial_charges:R:1:charges:R:1", true, 0, 1, 5, "charges"},
      {"Properties=species:S:1:pos:R:3:initial_charges:R:1", true, 0, 1, 4, "initial_charges"},
      {"Properties=pos:R:3:species:S:1", true, 3, 0, -1, ""},
      {"Properties=Z:I:1:pos:R:3", true, 0, 1, -1, ""},
      {"Properties=\"species:S:1:pos:R:3\"", true, 0, 1, -1, ""},
      {"a=1 properties = species:S:1:mass:R:1:pos:R:3", true, 0, 2, -1, ""},
      // Not usable: the plain rules read such steps.
      {"species:S:1:pos:R:3", false, 0, 0, 0, ""},
      {"MyProperties=species:S:1:pos:R:3", false, 0, 0, 0, ""},
      {"Properties=species:S:1", false, 0, 0, 0, ""},
      {"Properties=pos:R:3", false, 0, 0, 0, ""},
      {"Properties=species:S:1:pos:R", false, 0, 0, 0, ""},
      {"Properties=species:S:1:pos:R:2", false, 0, 0, 0, ""},
      {"Properties=species:X:1:pos:R:3", false, 0, 0, 0, ""},
      {"Properties=species:S:0:pos:R:3", false, 0, 0, 0, ""},
      {"Properties=species:S:1:pos:R:3x", false, 0, 0, 0, ""},
      {"Properties=", false, 0, 0, 0, ""},
      {"Properties=\"species:S:1:po", false, 0, 0, 0, ""},
      {" HEAT OF FORMATION =   -26.41 KCAL", false, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const auto columns = ReadPropertiesColumns(c.title);
    ASSERT_EQ(columns.has_value(), c.usable);
    if (!columns) continue;
    EXPECT_EQ(columns->species, c.species);
    EXPECT_EQ(columns->position, c.position);
    EXPECT_EQ(columns->charge, c.charge);
    EXPECT_EQ(columns->chargeName, c.chargeName);
  }
}

TEST(XyzProperties, WrittenTitlesNameTheColumnsWritten) {
  struct Case {
    const char* title;
    bool withCharges;
    const char* written;
  } cases[] = {
      {"Properties=species:S:1:pos:R:3:tags:I:1:forces:R:3 energy=-1.5 pbc=\"F F F\"", false,
       "Properties=species:S:1:pos:R:3 energy=-1.5 pbc=\"F F F\""},
      {"Lattice=\"0 2.8 2.8 2.8 0 2.8 2.8 2.8 0\" "
       "Properties=species:S:1:pos:R:3:momenta:R:3:charge:R:1 pbc=\"T T T\"",
       true,
       "Lattice=\"0 2.8 2.8 2.8 0 2.8 2.8 2.8 0\" Properties=species:S:1:pos:R:3:charge:R:1 "
       "pbc=\"T T T\""},
      {"Properties=species:S:1:pos:R:3:initial_charges:R:1", true,
       "Properties=species:S:1:pos:R:3:initial_charges:R:1"},
      {"Properties=\"species:S:1:pos:R:3:forces:R:3\" x=1", true,
       "Properties=species:S:1:pos:R:3:charges:R:1 x=1"},
      {"energy=2 Properties=junk", false, "energy=2 Properties=species:S:1:pos:R:3"},
      {" HEAT OF FORMATION =   -26.41 KCAL", true, " HEAT OF FORMATION =   -26.41 KCAL"},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(TitleForWrittenColumns(c.title, c.withCharges), c.written);
  }
}

TEST(XyzProperties, AWrittenKeyNamesItsColumnsEvenWhereTextFollowedTheValueAtOnce) {
  struct Case {
    const char* title;
    bool withCharges;
    const char* written;
    int charge;  // the written key's charge column, -1 for none
  } cases[] = {
      {"Properties=\"species:S:1:pos:R:3:charges:R:1\"0 energy=-1.0", true,
       "Properties=species:S:1:pos:R:3:charges:R:1 0 energy=-1.0", 4},
      {"Properties={Z:I:1:pos:R:3:charge:R:1}0", true,
       "Properties=species:S:1:pos:R:3:charge:R:1 0", 4},
      {"Properties={Z~:I:1=       :pos:R:3:charge:R:1}:initial_charges:R:1 0-0.2", false,
       "Properties=species:S:1:pos:R:3 :initial_charges:R:1 0-0.2", -1},
      {"Properties=\"species:S:1:pos:R:3:iniice=\"5 0 0 0 5 0 0;0 5\"", true,
       "Properties=species:S:1:pos:R:3:charges:R:1 5 0 0 0 5 0 0;0 5\"", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const std::string written = TitleForWrittenColumns(c.title, c.withCharges);
    EXPECT_EQ(written, c.written);
    const std::optional<XyzColumns> columns = ReadPropertiesColumns(written);
    ASSERT_TRUE(columns.has_value());
    EXPECT_EQ(columns->species, 0);
    EXPECT_EQ(columns->position, 1);
    EXPECT_EQ(columns->charge, c.charge);
    // A second save writes the same title.
    EXPECT_EQ(TitleForWrittenColumns(written, c.withCharges), written);
  }
}

}  // namespace
}  // namespace quorvel
