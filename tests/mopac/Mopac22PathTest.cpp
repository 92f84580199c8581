// Reaction paths of MOPAC v22 listings through the four conversions: every point of the real
// listings checked against the listing itself, the layout rules (start coordinates before
// the first point, right-aligned two-letter symbols, a dihedral printed as value - 360,
// dummy atoms), the dialect told from the banner, and the refusals.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MopacTestSupport.h"
#include "common/doubles/LineEndingDecliningDialogs.h"
#include "model/numbers.h"
#include "mopac/Mopac22Path.h"
#include "mopac/MopacDialect.h"
#include "mopac/ReactionPath.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"

namespace quorvel {
namespace {

using test::ScratchDir;

std::string Mopac22File(const std::string& name) {
  return std::string(QUORVEL_MOPAC22_DIR) + "/" + name;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// What a listing says about one point, found the plain way: the n-th heat line, the n-th
// coordinate block indented 29 blanks and the n-th charge block.
struct ListedPoint {
  std::string heatLine;
  std::vector<std::vector<std::string>> coordinates;  // symbol, x, y, z
  std::vector<std::string> charges;
};

std::vector<ListedPoint> ListedPoints(const std::string& text) {
  const std::vector<std::string> lines = test::SplitLines(text);
  std::vector<ListedPoint> points;
  std::size_t coords = 0, charges = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.rfind("          FINAL HEAT OF FORMATION", 0) == 0) {
      points.push_back({l, {}, {}});
    } else if (l == std::string(29, ' ') + "CARTESIAN COORDINATES") {
      for (std::size_t r = i + 2; r < lines.size() && !lines[r].empty(); ++r) {
        const std::vector<std::string> f = Fields(lines[r]);
        points.at(coords).coordinates.push_back({f[1], f[2], f[3], f[4]});
      }
      ++coords;
    } else if (l.rfind("              NET ATOMIC CHARGES", 0) == 0) {
      for (std::size_t r = i + 3; r < lines.size() && lines[r].rfind(" DIPOLE", 0) != 0; ++r)
        points.at(charges).charges.push_back(Fields(lines[r]).at(2));
      ++charges;
    }
  }
  EXPECT_EQ(coords, points.size());
  EXPECT_EQ(charges, points.size());
  return points;
}

enum class Op { All, Highest, Lowest, Point };

class Mopac22PathTest : public ScratchDir {
 protected:
  ConversionOutcome Run(Op op, const std::string& input, const std::string& point = "1") {
    ConverterFields fields;
    fields.inputDirectory = Dir();
    fields.inputName = input;
    fields.outputDirectory = Dir();
    fields.outputName = "out.xyz";
    fields.pointNumber = point;
    NoConverterHooks hooks;
    switch (op) {
      case Op::All:
        return ConvertAllPoints(fields, app, ui, hooks);
      case Op::Highest:
        return ExtractHighestEnergy(fields, app, ui, hooks);
      case Op::Lowest:
        return ExtractLowestEnergy(fields, app, ui, hooks);
      case Op::Point:
        return ExtractPointNumber(fields, app, ui, hooks);
    }
    return ConversionOutcome::Stopped;
  }
  std::string CopyListing(const std::string& name) {
    std::string to = Path(name);
    std::filesystem::copy_file(Mopac22File(name), to,
                               std::filesystem::copy_options::overwrite_existing);
    return to;
  }
  // Answers for a conversion that asks nothing but the two questions at its end.
  void DeclineTheViews() { dialogs.answers.assign({Answer::No, Answer::No}); }
  std::vector<std::string> OutputLines() { return test::SplitLines(test::Slurp(Path("out.xyz"))); }
  // Every message but the two questions at the end of a conversion.
  std::vector<std::string> Said() const {
    std::vector<std::string> out;
    for (const MessageRequest& m : dialogs.messages)
      if (m.title != "View Output?" && m.title != "View Output structure?") out.push_back(m.text);
    return out;
  }

  AppState app;
  LineEndingDecliningDialogs dialogs;
  RecordingProgress progress;
  CountingBusy busy;
  Ui ui{dialogs, progress, busy};
};

// One written step against the listed point: the count, the title from characters 11 to 57
// of the heat line, and per atom the symbol and coordinates exactly as printed and the
// charge in the print form.
void ExpectStep(const std::vector<std::string>& lines, std::size_t first, const ListedPoint& point,
                const std::string& title) {
  const std::size_t atoms = point.coordinates.size();
  ASSERT_GE(lines.size(), first + 2 + atoms);
  EXPECT_EQ(lines[first], IntegerText(static_cast<std::int64_t>(atoms)));
  EXPECT_EQ(lines[first + 1], title);
  for (std::size_t a = 0; a < atoms; ++a) {
    SCOPED_TRACE("atom " + std::to_string(a + 1));
    const std::vector<std::string> f = Fields(lines[first + 2 + a]);
    ASSERT_EQ(f.size(), 5U) << lines[first + 2 + a];
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(f[k], point.coordinates[a][k]);
    std::string charge = PrintNumber(ReadLeadingFloat(point.charges[a]));
    charge.erase(std::remove(charge.begin(), charge.end(), ' '), charge.end());
    EXPECT_EQ(f[4], charge);
  }
}

std::string AllPointsTitleOf(const std::string& heatLine) {
  // Characters 11 to 57, blanks at both ends removed.
  std::string t = heatLine.substr(10, 47);
  t.erase(0, t.find_first_not_of(' '));
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

TEST_F(Mopac22PathTest, EveryPointOfTheRealListingsIsWrittenAsTheListingGivesIt) {
  struct Case {
    const char* file;
    std::size_t points, atoms;
  };
  for (const Case c :
       {Case{"path_propyne_dummy.out", 9, 7}, Case{"path_methanol_torsion.out", 13, 6},
        Case{"path_chloromethanol.out", 3, 6}}) {
    SCOPED_TRACE(c.file);
    CopyListing(c.file);
    const std::string before = test::Slurp(Path(c.file));
    std::filesystem::remove(Path("out.xyz"));
    dialogs.messages.clear();
    DeclineTheViews();
    ASSERT_EQ(Run(Op::All, c.file), ConversionOutcome::Finished);
    EXPECT_EQ(Said(), std::vector<std::string>{});
    const std::vector<ListedPoint> listed = ListedPoints(before);
    ASSERT_EQ(listed.size(), c.points);
    const std::vector<std::string> lines = OutputLines();
    ASSERT_EQ(lines.size(), c.points * (2 + c.atoms));
    for (std::size_t p = 0; p < c.points; ++p) {
      SCOPED_TRACE("point " + std::to_string(p + 1));
      ASSERT_EQ(listed[p].coordinates.size(), c.atoms);
      ExpectStep(lines, p * (2 + c.atoms), listed[p], AllPointsTitleOf(listed[p].heatLine));
    }
    EXPECT_EQ(test::Slurp(Path(c.file)), before);
  }
}

// A licensed MOPAC2016 prints its site on line 2 and names itself further down; its layout is
// today's, so its path converts as MOPAC v22's does (the MOPAC 7 rules found no geometry).
TEST_F(Mopac22PathTest, ASiteBannerOfMopac2016IsReadByTodaysRules) {
  std::string text = test::Slurp(Mopac22File("path_propyne_dummy.out"));
  const std::size_t bannerEnd = text.find("Visit the DOI");
  ASSERT_NE(bannerEnd, std::string::npos);
  const std::string frame = " " + std::string(79, '*') + "\n";
  const std::string site2016 =
      frame + " ** Site#:    0         For non-commercial use only    Version 20.173L 64BITS **\n" +
      frame + " ** Cite this program as: MOPAC2016, Version: 20.173L, James J. P. Stewart,   **\n";
  text = site2016 + text.substr(text.find('\n', bannerEnd) + 1);
  Write("site.out", text);
  DeclineTheViews();
  ASSERT_EQ(Run(Op::All, "site.out"), ConversionOutcome::Finished);
  EXPECT_EQ(Said(), std::vector<std::string>{});
  EXPECT_EQ(OutputLines().size(), 9U * 9U);
}

TEST_F(Mopac22PathTest, LinesKeepEveryPrintedDigitAndTheChargeInTheNextPrintColumn) {
  CopyListing("path_propyne_dummy.out");
  DeclineTheViews();
  ASSERT_EQ(Run(Op::All, "path_propyne_dummy.out"), ConversionOutcome::Finished);
  const std::vector<std::string> lines = OutputLines();
  ASSERT_EQ(lines.size(), 9U * 9U);
  // The coordinate text ends in column 52: the charge starts in column 57.
  EXPECT_EQ(lines[0], "7");
  EXPECT_EQ(lines[1], "FINAL HEAT OF FORMATION =         40.18817 KCAL");
  EXPECT_EQ(lines[2], "C        0.000000000     0.000000000     0.000000000    -.192528 ");
  EXPECT_EQ(lines[8], "H        3.011806437    -0.513498127    -0.889729437     .048274 ");
  for (const std::string& line : lines) EXPECT_EQ(line.find("XX"), std::string::npos);
  // The file is written with CR LF line ends, as every converted path.
  EXPECT_EQ(test::Slurp(Path("out.xyz")).substr(0, 3), "7\r\n");
}

TEST_F(Mopac22PathTest, StartCoordinatesTwoLetterSymbolsAndDihedralsBeyond180) {
  // Chloromethanol at 165, 180 and 195 degrees: the listing prints the start geometry with 4
  // decimals before any point, right-aligns "Cl", and gives the third point's dihedral in
  // its Z-matrix as -165.
  CopyListing("path_chloromethanol.out");
  DeclineTheViews();
  ASSERT_EQ(Run(Op::All, "path_chloromethanol.out"), ConversionOutcome::Finished);
  const std::vector<std::string> lines = OutputLines();
  ASSERT_EQ(lines.size(), 3U * 8U);
  EXPECT_EQ(lines[1], "FINAL HEAT OF FORMATION =        -55.07774 KCAL");
  EXPECT_EQ(lines[4], "Cl       -0.485150663     1.724948888     0.000000000   -.059144 ");
  EXPECT_EQ(lines[17], "FINAL HEAT OF FORMATION =        -55.07578 KCAL");
  EXPECT_EQ(lines[20], "Cl       -0.484414804     1.724418280     0.000000000   -.05868 ");
}

TEST_F(Mopac22PathTest, ExtractionsChooseTheirPoint) {
  CopyListing("path_methanol_torsion.out");
  CopyListing("path_propyne_dummy.out");
  struct Case {
    Op op;
    const char* file;
    const char* point;
    std::size_t listedPoint;  // 0-based
  };
  const Case cases[] = {
      {Op::Highest, "path_methanol_torsion.out", "", 0},
      {Op::Lowest, "path_methanol_torsion.out", "", 12},
      {Op::Point, "path_methanol_torsion.out", "13", 12},
      {Op::Point, "path_methanol_torsion.out", "2.5", 1},  // halves to even
      // All nine heats are equal: the first point wins both ways.
      {Op::Highest, "path_propyne_dummy.out", "", 0},
      {Op::Lowest, "path_propyne_dummy.out", "", 0},
      {Op::Point, "path_propyne_dummy.out", "9", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.point);
    std::filesystem::remove(Path("out.xyz"));
    dialogs.messages.clear();
    DeclineTheViews();
    ASSERT_EQ(Run(c.op, c.file, c.point), ConversionOutcome::Finished);
    EXPECT_EQ(Said(), std::vector<std::string>{});
    const ListedPoint chosen = ListedPoints(test::Slurp(Path(c.file))).at(c.listedPoint);
    const std::vector<std::string> lines = OutputLines();
    ASSERT_EQ(lines.size(), 2 + chosen.coordinates.size());
    // The title of an extraction is the whole heat line after its first 10 characters.
    std::string title = chosen.heatLine.substr(10);
    title.erase(title.find_last_not_of(' ') + 1);
    ExpectStep(lines, 0, chosen, title);
  }
  EXPECT_EQ(OutputLines()[1],
            "FINAL HEAT OF FORMATION =         40.18817 KCAL/MOL =     "
            "168.14731 KJ/MOL");

  dialogs.messages.clear();
  dialogs.answers.assign({Answer::Yes});  // overwrite
  EXPECT_EQ(Run(Op::Point, "path_methanol_torsion.out", "14"), ConversionOutcome::Stopped);
  EXPECT_EQ(Said().back(),
            "Step number out of range\nValid numbers are 1 to  13.\nPlease try again.");
}

// A path stepped with STEP=/POINT= prints its points as Z-matrices only: the four conversions
// build them, and choose by the heats of the points.
TEST_F(Mopac22PathTest, ConversionsOfAPathSteppedWithStepAndPoint) {
  std::filesystem::copy_file(
      std::string(QUORVEL_SHARED_DIR) + "/mopac22-daily/d_path/path_dce_step.out", Path("dce.out"));
  struct Case {
    Op op;
    const char* point;
    std::size_t steps;
    const char* firstTitle;
  };
  const Case cases[] = {
      {Op::All, "1", 25, "Cl4-C1-C2-Cl3 = 60.00000  HEAT OF FORMATION = -29.310918 KCAL/MOL"},
      {Op::Highest, "1", 1, "Cl4-C1-C2-Cl3 = 360.00000  HEAT OF FORMATION = -25.109945 KCAL/MOL"},
      {Op::Lowest, "1", 1, "Cl4-C1-C2-Cl3 = 180.00000  HEAT OF FORMATION = -29.921954 KCAL/MOL"},
      {Op::Point, "17", 1, "Cl4-C1-C2-Cl3 = 300.00000  HEAT OF FORMATION = -29.311185 KCAL/MOL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstTitle);
    std::filesystem::remove(Path("out.xyz"));
    dialogs.messages.clear();
    DeclineTheViews();
    ASSERT_EQ(Run(c.op, "dce.out", c.point), ConversionOutcome::Finished);
    EXPECT_EQ(Said(), std::vector<std::string>{});
    const std::vector<std::string> lines = OutputLines();
    ASSERT_EQ(lines.size(), c.steps * 10);
    EXPECT_EQ(lines[0], "8");
    EXPECT_EQ(lines[1], c.firstTitle);
    EXPECT_EQ(lines[2].substr(0, 1), "C");
    EXPECT_EQ(test::Slurp(Path("out.xyz")).substr(0, 3), "8\r\n");
  }
  dialogs.messages.clear();
  dialogs.answers.assign({Answer::Yes});  // overwrite
  EXPECT_EQ(Run(Op::Point, "dce.out", "26"), ConversionOutcome::Stopped);
  EXPECT_EQ(Said().back(),
            "Step number out of range\nValid numbers are 1 to  25.\nPlease try again.");
}

TEST(ListingDialect, ToldFromTheBanner) {
  const std::string frame(79, '*');
  struct Case {
    std::vector<std::string> banner;
    MopacDialect dialect;
    const char* versionLine;
  };
  const Case cases[] = {
      {{" " + frame, " **" + std::string(75, ' ') + "**",
        " **                              MOPAC v22.0.6                                **"},
       MopacDialect::Mopac22,
       "MOPAC v22.0.6"},
      {{" " + frame, " **", " **                              MOPAC v23.1.2 **"},
       MopacDialect::Mopac22,
       "MOPAC v23.1.2"},
      {{" " + frame,
        " ** MOPAC FOR LINUX (PUBLIC DOMAIN VERSION)  MTA ATOMKI, Debrecen, 95-JUN-21  **",
        " " + frame},
       MopacDialect::Mopac7,
       ""},
      {{" ***", " ** MADE FOR TESTS **", " ***"}, MopacDialect::Mopac7, ""},
      {{"no banner at all"}, MopacDialect::Mopac7, ""},
      {{}, MopacDialect::Mopac7, ""},
      {{" " + frame, " ** MOPAC:  VERSION  7.01 **", " " + frame},
       MopacDialect::Mopac7,
       "MOPAC:  VERSION  7.01"},
      {{" " + frame, " ** Cite this program as: MOPAC2016, Version: 17.130L **", " " + frame},
       MopacDialect::Mopac22,
       "Cite this program as: MOPAC2016, Version: 17.130L"},
      // A licensed MOPAC2016: its site on line 2, its name further down.
      {{" " + frame, " ** Site#:    0         For non-commercial use only    Version 20.173L **",
        " " + frame, " ** Cite this program as: MOPAC2016, Version: 20.173L, J. Stewart **",
        " **                                MOPAC2016                                  **"},
       MopacDialect::Mopac22,
       "Cite this program as: MOPAC2016, Version: 20.173L, J. Stewart"},
      {{" " + frame, " ** Site#:    0         For non-commercial use only    Version 9.0 **",
        " " + frame, " **   MOPAC2012   **"},
       MopacDialect::Mopac7,
       ""},
      {{" " + frame, " **   MOPAC2012  **", " " + frame}, MopacDialect::Unknown, "MOPAC2012"},
      {{" " + frame, " **   MOPAC 93 (c) Fujitsu   **", " " + frame},
       MopacDialect::Unknown,
       "MOPAC 93 (c) Fujitsu"},
      {{" " + frame, " **", " **                MOPAC v21.0.0              **"},
       MopacDialect::Unknown,
       "MOPAC v21.0.0"},
      // Only the banner counts: a version named on line 4 does not.
      {{" ***", " **", " ***", " **  MOPAC v22.0.6  **"}, MopacDialect::Mopac7, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.banner.empty() ? "(empty)" : c.banner.back());
    const ListingDialect found = DialectOfBanner(c.banner);
    EXPECT_EQ(found.dialect, c.dialect);
    EXPECT_EQ(found.versionLine, c.versionLine);
  }
  EXPECT_EQ(DialectOfListing(Mopac22File("force_hcn.out")).dialect, MopacDialect::Mopac22);
  EXPECT_EQ(DialectOfListing(test::MopacFile("force_hcn.out")).dialect, MopacDialect::Mopac7);
}

TEST(Mopac22Rows, CoordinateAndChargeRows) {
  EXPECT_EQ(Mopac22CoordinateText("   3   Cl       -0.567188733     1.000000000    -2.5"),
            "Cl       -0.567188733     1.000000000    -2.5");
  EXPECT_EQ(Mopac22CoordinateText("  12    H        1.0 2.0 3.0"), "H        1.0 2.0 3.0");
  for (const char* bad : {"", "   1    C        0.0     0.0", "   1    C    0.0 0.0 abc",
                          "   1    C    0.0 0.0 1E+39", "  Empirical Formula: C H4 = 5 atoms",
                          "   1    C    0.0 0.0 0.0 4.0"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Mopac22CoordinateText(bad), "");
  }
  float charge = 0.0F;
  EXPECT_TRUE(
      Mopac22Charge("    4          H           0.195625        0.8044     0.80438", charge));
  EXPECT_FLOAT_EQ(charge, 0.195625F);
  EXPECT_TRUE(Mopac22Charge(
      "    3         Cl          -0.059144        7.0591     1.98330     5.07584", charge));
  EXPECT_FLOAT_EQ(charge, -0.059144F);
  for (const char* bad : {"    4          H", "    4          H          abc", "    4   H   1E+40"})
    EXPECT_FALSE(Mopac22Charge(bad, charge)) << bad;
}

TEST_F(Mopac22PathTest, ARowEndingOnAPrintColumnKeepsItsChargeApart) {
  // Atom 1's row is 56 characters, a whole number of print zones: a negative charge in the
  // next zone would be glued to z, and the reload would read no charges at all.
  struct Case {
    const char* listing;
    std::vector<std::string> charges;
  } cases[] = {
      {"path22_glued_charge.out", {"-.105418", "-.105406", ".035142"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listing);
    std::filesystem::copy_file(test::DataFile(c.listing), Path("in.out"),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(Path("out.xyz"));
    dialogs.messages.clear();
    dialogs.answers.assign({Answer::Yes, Answer::No, Answer::No});
    ASSERT_EQ(Run(Op::All, "in.out"), ConversionOutcome::Finished);
    const std::vector<std::string> lines = OutputLines();
    for (std::size_t a = 0; a < c.charges.size(); ++a) {
      SCOPED_TRACE(lines.at(2 + a));
      const std::vector<std::string> f = Fields(lines.at(2 + a));
      ASSERT_EQ(f.size(), 5U);
      EXPECT_EQ(f[4], c.charges[a]);
    }
  }
}

TEST_F(Mopac22PathTest, ASymbolOfMoreThanTwoLettersIsRefused) {
  // "H12" would be read back as the symbol "H1" with x = 2.
  std::filesystem::copy_file(test::DataFile("path22_longsym.out"), Path("in.out"));
  for (const Op op : {Op::All, Op::Highest}) {
    dialogs.messages.clear();
    dialogs.answers.assign({Answer::Yes, Answer::Yes});
    EXPECT_EQ(Run(op, "in.out"), ConversionOutcome::Stopped);
    ASSERT_FALSE(Said().empty());
    EXPECT_EQ(Said().back(),
              "Input file does not hold the cartesian coordinates of every atom of point 1.\n"
              "Check input file for errors and/or early termination.");
    EXPECT_FALSE(std::filesystem::exists(Path("out.xyz")));
  }
  EXPECT_EQ(Mopac22CoordinateText("   3  H12       -0.404790677     1.020351422     0.0"), "");
  EXPECT_EQ(Mopac22CoordinateText("   3  Cl       -0.404790677     1.020351422     0.0"),
            "Cl       -0.404790677     1.020351422     0.0");
}

TEST_F(Mopac22PathTest, AListingMopacStoppedIsRefusedWithMopacsOwnReason) {
  std::filesystem::copy_file(test::DataFile("force22_not_stationary.out"), Path("in.out"));
  dialogs.answers.assign({Answer::Yes});
  EXPECT_EQ(Run(Op::All, "in.out"), ConversionOutcome::Stopped);
  ASSERT_FALSE(Said().empty());
  EXPECT_EQ(Said().back(),
            "Input file does not contain points on a reaction path. Choose another file.\n\nMOPAC "
            "stopped this run saying:\nGradient in FORCE is too large, geometry is not at a "
            "stationary point on the P.E.S.");
}

// A real listing cut or changed to lack one thing.
class Mopac22DamageTest : public Mopac22PathTest {
 protected:
  std::string propyne = test::Slurp(Mopac22File("path_propyne_dummy.out"));
  std::size_t Line(const std::string& prefix, std::size_t from = 0) {
    return test::LineIndexOf(propyne, prefix, from);
  }
};

TEST_F(Mopac22DamageTest, ListingsThatLackWhatTheConversionNeedsNameIt) {
  const std::string coords = std::string(29, ' ') + "CARTESIAN";
  const std::size_t heat1 = Line("          FINAL HEAT");
  const std::size_t coords1 = Line(coords, heat1);
  const std::size_t charges1 = Line("              NET ATOMIC", heat1);
  const std::vector<std::string> lines = test::SplitLines(propyne);
  auto without = [&](std::size_t from, std::size_t to) {  // lines [from, to) taken out
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (i < from || i >= to) out += lines[i] + "\n";
    return out;
  };
  auto replaced = [&](std::size_t at, const std::string& line) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i == at ? line : lines[i]) + "\n";
    return out;
  };
  std::string v21 = propyne;
  v21.replace(v21.find("MOPAC v22.0.6"), 13, "MOPAC v21.0.0");
  const std::string cut = "Check input file for errors and/or early termination.";
  struct Case {
    std::string name, text, message;
  };
  const Case cases[] = {
      {"no geometry", propyne.substr(0, propyne.find("  ATOM    CHEMICAL")),
       "Input file does not contain the input geometry (the table headed ATOM    CHEMICAL)."
       "\nChoose another file."},
      {"no heat line", test::FirstLines(propyne, heat1),
       "Input file does not contain final heat of formation.\nChoose another file"},
      // Point 1's coordinates gone: its charges come first, and the start block (4
      // decimals, before the heat line) is not taken for them.
      {"no coordinates of point 1", without(coords1, coords1 + 10),
       "Input file does not contain cartesian coordinates. \nChoose another file."},
      {"no charges of point 1", without(charges1, charges1 + 10),
       "Input file does not contain charges. \nChoose another file."},
      {"a charge that is not a number",
       replaced(charges1 + 3 + 3, "    4          H           0.19x625        0.8044     0.80438"),
       "Input file has no number where the charge should be (point 1, atom 4).\nCheck input "
       "file for errors."},
      {"a coordinate beyond single precision",
       replaced(coords1 + 2 + 1, "   2    C        1.2E+39     0.000000000     0.000000000"),
       "Input file does not hold the cartesian coordinates of every atom of point 1.\n" + cut},
      {"more atoms than the geometry",
       replaced(coords1 + 2 + 7, "   8    H        1.0     2.0     3.0"),
       "Input file lists more atoms at point 1 than its input geometry holds.\nCheck input file "
       "for errors."},
      {"an unknown version", v21,
       "This listing was written by a version of MOPAC that QUORVEL cannot read:\nMOPAC v21.0.0"
       "\nQUORVEL reads the listings of MOPAC 6 and 7, MOPAC2016 and MOPAC v22 and later."},
  };
  test::Spit(Path("out.xyz"), "old\r\n");
  for (const Case& c : cases) {
    for (const Op op : {Op::All, Op::Highest}) {
      SCOPED_TRACE(c.name + (op == Op::All ? " (all)" : " (highest)"));
      Write("bad.out", c.text);
      dialogs.messages.clear();
      // Overwrite, then the end marker where it is asked for.
      dialogs.answers.assign({Answer::Yes, Answer::Yes});
      EXPECT_EQ(Run(op, "bad.out"), ConversionOutcome::Stopped);
      ASSERT_FALSE(Said().empty());
      if (c.name == "no heat line" && op == Op::Highest)
        EXPECT_EQ(Said().back(),
                  "Input file does not contain final heat of formation. \nChoose another file.");
      else
        EXPECT_EQ(Said().back(), c.message);
      EXPECT_EQ(test::Slurp(Path("out.xyz")), "old\r\n");
    }
  }
}

TEST_F(Mopac22DamageTest, IndentedDeckLinesAfterTheTableAreNotPoints) {
  // MOPAC echoes the deck's keyword line with its leading blanks when it has two or more.
  std::string text = propyne;
  const std::string echo = "            120.00\n PM3\n";
  text.replace(text.find(echo), echo.size(), "            120.00\n   PM3 1SCF GNORM=0.01 T=100\n");
  Write("indented.out", text);
  DeclineTheViews();
  ASSERT_EQ(Run(Op::All, "indented.out"), ConversionOutcome::Finished);
  EXPECT_EQ(Said(), std::vector<std::string>{});
  EXPECT_EQ(OutputLines().size(), 9U * 9U);
}

TEST_F(Mopac22DamageTest, AListingThatEndsAfterTwoPointsKeepsThem) {
  const std::size_t heat3 = Line(
      "          FINAL HEAT", Line("          FINAL HEAT", Line("          FINAL HEAT") + 1) + 1);
  Write("two.out", test::FirstLines(propyne, heat3));
  dialogs.answers.assign({Answer::Yes, Answer::No, Answer::No});  // the end marker: go on
  EXPECT_EQ(Run(Op::All, "two.out"), ConversionOutcome::Finished);
  const std::vector<std::string> said = Said();
  ASSERT_EQ(said.size(), 2U);
  EXPECT_EQ(said[1],
            "Input files contains some usable data,\n which has been extracted.\nCheck input file "
            "for errors and/or early termination.");
  EXPECT_EQ(OutputLines().size(), 2U * 9U);
}

// A listing cut short inside a point keeps the complete points before it, in every operation,
// and says how many.
TEST_F(Mopac22DamageTest, AListingCutInsideAPointKeepsTheCompletePointsBeforeIt) {
  const std::string coords = std::string(29, ' ') + "CARTESIAN";
  const std::size_t heat1 = Line("          FINAL HEAT");
  const std::size_t heat2 = Line("          FINAL HEAT", heat1 + 1);
  const std::size_t heat3 = Line("          FINAL HEAT", heat2 + 1);
  struct Case {
    std::string name, text, message;
    std::size_t points;
  };
  const Case cases[] = {
      {"point 3 cut in its coordinates", test::FirstLines(propyne, Line(coords, heat3) + 5),
       "Point 3 of 9 is incomplete in the input file; the 2 complete points before it have been "
       "extracted.\nCheck input file for errors and/or early termination.",
       2},
      {"point 2 cut in its charges",
       test::FirstLines(propyne, Line("              NET ATOMIC", heat2) + 5),
       "Point 2 of 9 is incomplete in the input file; the complete point before it has been "
       "extracted.\nCheck input file for errors and/or early termination.",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("cut.out", c.text);
    for (const Op op : {Op::All, Op::Highest, Op::Point}) {
      dialogs.messages.clear();
      std::filesystem::remove(Path("out.xyz"));
      dialogs.answers.assign({Answer::Yes, Answer::No, Answer::No});  // the end marker: go on
      ASSERT_EQ(Run(op, "cut.out", "1"), ConversionOutcome::Finished);
      ASSERT_FALSE(Said().empty());
      EXPECT_EQ(Said().back(), c.message);
      EXPECT_EQ(OutputLines().size(), (op == Op::All ? c.points : 1U) * 9U);
    }
    // A point beyond the complete ones is out of range.
    dialogs.messages.clear();
    std::filesystem::remove(Path("out.xyz"));
    dialogs.answers.assign({Answer::Yes});
    EXPECT_EQ(Run(Op::Point, "cut.out", std::to_string(c.points + 1)), ConversionOutcome::Stopped);
    EXPECT_EQ(Said().back(), "Step number out of range\nValid numbers are 1 to  " +
                                 std::to_string(c.points) + ".\nPlease try again.");
  }
}

}  // namespace
}  // namespace quorvel
