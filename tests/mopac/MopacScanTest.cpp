// The scanning pieces of the reaction-path conversion: the points table, the input
// geometry, titles and energies of heat lines, and the text of one written step.
#include "mopac/MopacScan.h"

#include <string>

#include <gtest/gtest.h>

#include "MopacTestSupport.h"
#include "platform/doubles/ScriptedDialogs.h"

namespace quorvel {
namespace {

using test::ScratchDir;

TEST(PointsTableLine, TellsTableLinesFromWhatFollows) {
  struct Case {
    const char* line;
    bool table;
  };
  const Case cases[] = {
      {"             60.00   70.00   80.00   90.00  100.00  110.00  120.00  130.00", true},
      {"            140.00  150.00  160.00  170.00", true},
      {"            120.00", true},
      {"           -1000.00-1100.00", true},  // full-width fields that touch
      {" PM3", false},                        // MOPAC's echo of the keyword line
      {"", false},
      {"  ", false},                                         // no field after the lead-in
      {"          ", false},                                 // the lead-in alone
      {"   PM3 1SCF GNORM=0.1 T=100", false},                // an indented keyword line
      {"   Hydrogen stretch, 3 points on the path", false},  // an indented title
      {"            140.00  150.00  end", false},            // any field that is not a number
  };
  for (const Case& c : cases) EXPECT_EQ(IsPointsTableLine(c.line), c.table) << c.line;
}

class CountPointsTest : public ScratchDir {
 protected:
  std::int32_t Count(const std::string& text) {
    LineReader reader;
    EXPECT_FALSE(reader.Open(Write("in.out", text)));
    return CountReactionPoints(reader, dialogs);
  }
  ScriptedDialogs dialogs;
};

TEST_F(CountPointsTest, RealListingsGiveTheirPointCounts) {
  // Table lines of lengths 74 and 42: (74 - 10) / 8 + (42 - 10) / 8 = 8 + 4.
  LineReader reader;
  ASSERT_FALSE(reader.Open(test::MopacFile("path_ethane_rot.out")));
  EXPECT_EQ(CountReactionPoints(reader, dialogs), 12);
  // The reader is left just after the table: on the echoed title line.
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, " Ethane H-C-C-H dihedral rotation, 12 points (60 to 170 degrees)");

  ASSERT_FALSE(reader.Open(test::MopacFile("path_propyne_dummy.out")));
  EXPECT_EQ(CountReactionPoints(reader, dialogs), 9);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CountPointsTest, RoundsTheRunningTotalHalvesToEven) {
  const std::string head = "           POINTS ON REACTION COORDINATE\n";
  // 14 characters add .5 each: round(.5) = 0, round(0 + .5) = 0, so no points at all.
  EXPECT_EQ(Count(head + "             1\n             2\n END\n"), 0);
  ASSERT_EQ(dialogs.messages.size(), 1U);
  EXPECT_EQ(dialogs.messages[0].text,
            "Input file does not contain points on a reaction path. Choose another file.");
  // 22 characters add 1.5: round(1.5) = 2, round(2 + 1.5) = 4.
  EXPECT_EQ(Count(head + "               1.0 2.0\n               1.0 2.0\n END\n"), 4);
}

TEST_F(CountPointsTest, StopsAtIndentedEchoedDeckLines) {
  // MOPAC echoes the keyword and title lines after the table as the user indented them.
  std::string text = test::Slurp(test::MopacFile("path_ethane_rot.out"));
  const std::string keyword = "\n PM3\n Ethane H-C-C-H";
  const std::size_t at = text.find(keyword);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, keyword.size(), "\n   PM3 GNORM=0.1 T=3600\n   Ethane H-C-C-H");
  EXPECT_EQ(Count(text), 12);
}

TEST_F(CountPointsTest, MissingOrOversizedTablesAreRefused) {
  const std::string head = "           POINTS ON REACTION COORDINATE\n";
  std::string line13 = std::string(10, ' ');  // 13 fields of 8: 13 points per line
  for (int i = 0; i < 13; ++i) line13 += "   10.00";
  std::string table260;
  for (int i = 0; i < 20; ++i) table260 += line13 + "\n";

  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"no table here\n",
       "Input file does not contain points on a reaction path. Choose another file."},
      {head + table260 + line13 + "\n",
       "The table of points on the reaction path in this file has more than 20 lines; QUORVEL "
       "can read at most 20.\nChoose another file."},
      {head + table260 + " PM3\n",
       "Input file has 260 points on the reaction path; QUORVEL can convert at most 250.\n"
       "Choose another file."},
  };
  for (const Case& c : cases) {
    dialogs.messages.clear();
    EXPECT_EQ(Count(c.text), 0);
    ASSERT_EQ(dialogs.messages.size(), 1U);
    EXPECT_EQ(dialogs.messages[0].text, c.message);
  }
  // Exactly 20 lines of up to 250 points are still read.
  std::string table240;
  for (int i = 0; i < 20; ++i) table240 += std::string(10, ' ') + std::string(96, '1') + "\n";
  EXPECT_EQ(Count(head + table240 + " PM3\n"), 240);
}

class GeometryTest : public CountPointsTest {
 protected:
  std::int32_t Atoms(const std::string& text) {
    LineReader reader;
    EXPECT_FALSE(reader.Open(Write("geo.out", text)));
    return ReadGeometryAtomCount(reader, dialogs);
  }
  static std::string Heading() {
    return "    ATOM   CHEMICAL  BOND LENGTH\n   NUMBER  SYMBOL\n    (I)\n\n";
  }
};

TEST_F(GeometryTest, DummyAtomsAreNotCounted) {
  LineReader reader;
  ASSERT_FALSE(reader.Open(test::MopacFile("path_propyne_dummy.out")));
  ASSERT_EQ(CountReactionPoints(reader, dialogs), 9);
  // Eight geometry lines, one of them the dummy atom XX.
  EXPECT_EQ(ReadGeometryAtomCount(reader, dialogs), 7);

  // Seven lines with two dummy atoms give five atoms.
  std::string lines;
  for (const char* symbol : {"C", "XX", "C", "H", "XX", "H", "H"})
    lines += std::string("      1     ") + symbol + "         1.00000\n";
  EXPECT_EQ(Atoms(Heading() + lines + "\n"), 5);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(GeometryTest, MissingEmptyAndOversizedGeometriesAreRefused) {
  std::string many;
  for (int i = 0; i < 101; ++i) many += "      1      H         1.00000\n";
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"no geometry\n",
       "Input file does not contain the input geometry (the table headed ATOM).\n"
       "Choose another file."},
      {Heading() + "\n", "The input geometry of this file holds no atoms.\nChoose another file."},
      {Heading() + many + "\n",
       "Input file has more than 100 atoms; QUORVEL can convert at most 100.\nChoose another "
       "file."},
  };
  for (const Case& c : cases) {
    dialogs.messages.clear();
    EXPECT_EQ(Atoms(c.text), 0);
    ASSERT_EQ(dialogs.messages.size(), 1U);
    EXPECT_EQ(dialogs.messages[0].text, c.message);
  }
  EXPECT_EQ(Atoms(Heading() + many.substr(0, many.size() / 101 * 100) + "\n"), 100);
}

TEST(HeatLine, TitlesAndEnergy) {
  const std::string heat = "          FINAL HEAT OF FORMATION =       -12.34567 KCAL";
  EXPECT_EQ(AllPointsTitle(heat), "FINAL HEAT OF FORMATION =       -12.34567 KCAL");
  EXPECT_EQ(ExtractedTitle(heat), "FINAL HEAT OF FORMATION =       -12.34567 KCAL");
  EXPECT_FLOAT_EQ(HeatOfFormation(heat), -12.34567F);

  // Past character 57 the two titles differ: the all-points one keeps 11 to 57 only.
  const std::string longer =
      "          FINAL HEAT OF FORMATION =        -18.13348 KCAL = -75.87 KJ";
  EXPECT_EQ(AllPointsTitle(longer), "FINAL HEAT OF FORMATION =        -18.13348 KCAL");
  EXPECT_EQ(ExtractedTitle(longer), "FINAL HEAT OF FORMATION =        -18.13348 KCAL = -75.87 KJ");
  EXPECT_FLOAT_EQ(HeatOfFormation(longer), -18.13348F);
  // A short line is taken whole.
  EXPECT_EQ(AllPointsTitle("          FINAL HEAT"), "FINAL HEAT");
  EXPECT_EQ(HeatOfFormation("          FINAL HEAT"), 0.0F);
}

TEST(PointStep, CountTitleAndChargesInTheNextPrintColumn) {
  ReactionPoint point;
  point.CoordText = {"C                  0.0000    0.0000    0.0000", "H    1.0  2.0  3.0"};
  point.Charges = {-0.1234F, 0.5F};
  // The first text ends in column 45, so its charge starts in column 57; the second ends
  // in column 18 and its charge starts in column 29.
  EXPECT_EQ(PointStepText(2, "FINAL HEAT OF FORMATION =       -12.34567 KCAL", point),
            "2\r\n"
            "FINAL HEAT OF FORMATION =       -12.34567 KCAL\r\n"
            "C                  0.0000    0.0000    0.0000           -.1234 \r\n"
            "H    1.0  2.0  3.0           .5 \r\n");
}

}  // namespace
}  // namespace quorvel
