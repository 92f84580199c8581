// Letter case and blanks: only A-Z change case, so symbols and extensions compare alike
// whatever the user's locale, and bytes of other letters are never altered.
#include "platform/PlainText.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

TEST(PlainText, CaseIsIgnoredForAsciiLettersOnly) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"Cl", "CL", true},     {"cl", "Cl", true}, {"Properties", "properties", true},
      {"C", "Cl", false},     {"", "", true},     {"\xC3\xA9", "\xC3\x89", false},  // é, É
      {"a1_.", "A1_.", true}, {"[", "{", false},  {"@", "`", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(EqualsIgnoringCase(c.a, c.b), c.equal);
  }
  EXPECT_EQ(LowerAscii("MOL.XYZ \xC3\x89"), "mol.xyz \xC3\x89");
  EXPECT_TRUE(EndsWithIgnoringCase("/data/Mol.PNG", ".png"));
  EXPECT_FALSE(EndsWithIgnoringCase("png", ".png"));
  EXPECT_FALSE(EndsWithIgnoringCase("/data/mol.png.bak", ".png"));
}

TEST(PlainText, TrimBlanksTakesSpacesFromBothEnds) {
  EXPECT_EQ(TrimBlanks("  *.xyz "), "*.xyz");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(TrimBlanks("\tC 1 "), "\tC 1");  // only spaces are blanks here
}

TEST(QuotedLine, KeepsEightyCharactersAndMarksTheCut) {
  const std::string eighty(80, 'x');
  struct Case {
    std::string line, quoted;
  } cases[] = {
      {"", ""},
      {"junk", "junk"},
      {eighty, eighty},
      {eighty + "y", eighty + "…"},
      // Characters, not bytes: a letter of two bytes counts once and is never cut in two.
      {std::string(79, 'x') + "ÜÜ", std::string(79, 'x') + "Ü…"},
      {std::string(78, 'x') + "ÜÜ", std::string(78, 'x') + "ÜÜ"},
  };
  for (const Case& c : cases) EXPECT_EQ(QuotedLine(c.line), c.quoted) << c.line;
  // A line of 100 MB gives a quote of 80 characters.
  EXPECT_EQ(QuotedLine(std::string(100'000'000, '7')), std::string(80, '7') + "…");
}

}  // namespace
}  // namespace quorvel
