// The vibration reader on the real FORCE listings and on made listings of chosen sizes:
// atom and mode counts, the linear-molecule messages, full and partial blocks, page breaks
// inside blocks, the list texts, the 20-frame animation and the refusals.
#include "model/VibrationFrames.h"
#include "mopac/VibrationReader.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MopacTestSupport.h"
#include "VibrationReading.h"
#include "model/LoadStructureFile.h"
#include "model/numbers.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "viewer/Animation.h"

namespace quorvel {
namespace {

using test::ScratchDir;

// `value` right-aligned in `width` characters with `decimals` digits after the point.
std::string Fixed(double value, int width = 12, int decimals = 5) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(decimals) << std::setw(width) << value;
  return s.str();
}

// The value a made listing gives vibration m (0-based) in row r: m + 1 and r + 1 in
// thousandths, so a value read from the wrong column or row shows at once.
double MadeVector(int m, int r) { return (m + 1) + (r + 1) / 1000.0; }
double MadeFrequency(int m) { return 100.0 * (m + 1) + 0.5; }

// A FORCE listing laid out as MOPAC prints it: the orientation table, the first-derivatives
// line, the translation/rotation line and the normal coordinates of all 3N roots in blocks
// of six. Blocks of more than 40 rows get MOPAC's page-break line after row 40 and after
// the block.
std::string MadeForceListing(int atoms, bool linear) {
  std::string s = " ***\n ** MADE FOR TESTS **\n ***\n\n";
  s += "         ORIENTATION OF MOLECULE IN FORCE CALCULATION\n\n";
  s += "    NO.       ATOM         X         Y         Z\n\n";
  for (int a = 0; a < atoms; ++a)
    s += "    " + std::to_string(a + 1) + "         6" + Fixed(a * 1.5, 10, 4) +
         Fixed(-0.25 * a, 10, 4) + Fixed(0.125, 10, 4) + "\n";
  s += "\n\n    FIRST DERIVATIVES WILL BE USED IN THE CALCULATION OF SECOND DERIVATIVES\n\n";
  s += linear ? "    THE LAST 5 VIBRATIONS ARE THE TRANSLATION AND ROTATION MODES\n"
              : "    THE LAST 6 VIBRATIONS ARE THE TRANSLATION AND ROTATION MODES\n";
  s += "\n\n           NORMAL COORDINATE ANALYSIS\n";
  const int roots = 3 * atoms;
  const int rows = 3 * atoms;
  const bool breaks = rows > 40;
  for (int first = 0; first < roots; first += 6) {
    const int width = std::min(6, roots - first);
    // Four empty lines before a block, after the page-break line where there is one.
    s += first != 0 && breaks ? "1\n\n\n\n\n" : "\n\n\n\n";
    s += "    ROOT NO.\n\n";
    std::string freq = "       ";
    for (int k = 0; k < width; ++k) freq += Fixed(MadeFrequency(first + k));
    s += freq + "\n  \n";
    for (int r = 0; r < rows; ++r) {
      std::string row = Fixed(r + 1, 10, 0);
      for (int k = 0; k < width; ++k) row += Fixed(MadeVector(first + k, r));
      s += row + "\n";
      if (breaks && r == 39) s += "1\n";
    }
  }
  s += "\n\n           MASS-WEIGHTED COORDINATE ANALYSIS\n\n == MOPAC DONE ==\n";
  return s;
}

using VibrationTest = test::VibrationReading;

TEST_F(VibrationTest, WaterHasThreeModesInOnePartialBlock) {
  const auto data = Read(test::MopacFile("force_water.out"));
  ASSERT_TRUE(data);
  EXPECT_TRUE(dialogs.messages.empty());  // not linear: nothing to say
  EXPECT_EQ(data->VibAtomCount, 3);
  EXPECT_EQ(data->ModeCount, 3);
  EXPECT_FALSE(data->linear);
  EXPECT_EQ(data->EqAtomicNumber, (std::vector<std::int32_t>{8, 1, 1}));
  const VibrationTables& t = data->tables;
  EXPECT_EQ(t.ModeCount, 3);
  EXPECT_EQ(t.AtomCount, 3);
  EXPECT_EQ(t.EqX, (std::vector<float>{-0.0370F, 0.9139F, -0.3260F}));
  EXPECT_EQ(t.EqY, (std::vector<float>{-0.0507F, -0.0507F, 0.8553F}));
  EXPECT_EQ(t.EqZ, (std::vector<float>{0.0F, 0.0F, 0.0F}));
  EXPECT_EQ(t.ModeFrequency, (std::vector<float>{1742.64293F, 3869.77274F, 3990.22142F}));
  // Rows are atom 1 x, y, z, atom 2 x, ...; the translation columns 4 to 6 are not read.
  EXPECT_EQ(t.Vector(0, 0, 0), -0.04162F);
  EXPECT_EQ(t.Vector(0, 0, 1), -0.05696F);
  EXPECT_EQ(t.Vector(0, 1, 1), 0.67316F);
  EXPECT_EQ(t.Vector(1, 2, 0), -0.20515F);
  EXPECT_EQ(t.Vector(1, 2, 1), 0.64306F);
  EXPECT_EQ(t.Vector(2, 1, 0), 0.68596F);
  EXPECT_EQ(t.Vector(2, 2, 1), 0.63366F);
  EXPECT_EQ(VibrationListItems(t),
            (std::vector<std::string>{"1 : Freq.= 1742.643 (1/cm)", "2 : Freq.= 3869.773 (1/cm)",
                                      "3 : Freq.= 3990.221 (1/cm)"}));
}

TEST_F(VibrationTest, HydrogenCyanideIsLinearWithFourModes) {
  const auto data = Read(test::MopacFile("force_hcn.out"));
  ASSERT_TRUE(data);
  ASSERT_EQ(dialogs.messages.size(), 1U);
  EXPECT_EQ(dialogs.messages[0].text,
            "This molecule is linear therefore has 3N-5 vibrations (in this case N = 3 therefore "
            "there are 4 vibrations)");
  EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
  EXPECT_TRUE(data->linear);
  EXPECT_EQ(data->ModeCount, 4);
  EXPECT_EQ(data->EqAtomicNumber, (std::vector<std::int32_t>{1, 6, 7}));
  const VibrationTables& t = data->tables;
  EXPECT_EQ(t.ModeFrequency,
            (std::vector<float>{855.75857F, 856.02540F, 2285.89399F, 3298.27785F}));
  // Vibration 4 is the last column read of the six printed.
  EXPECT_EQ(t.Vector(3, 0, 0), -1.04473F);
  EXPECT_EQ(t.Vector(3, 1, 0), 0.13512F);
  EXPECT_EQ(t.Vector(3, 2, 0), -0.04069F);
  EXPECT_EQ(t.Vector(1, 0, 2), 0.79533F);
}

TEST_F(VibrationTest, ButaneReadsPastThePageBreaksInsideItsBlocks) {
  const auto data = Read(test::MopacFile("force_butane.out"));
  ASSERT_TRUE(data);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(data->VibAtomCount, 14);
  EXPECT_EQ(data->ModeCount, 36);
  const VibrationTables& t = data->tables;
  EXPECT_EQ(t.ModeFrequency[0], 92.12339F);
  EXPECT_EQ(t.ModeFrequency[6], 861.02794F);
  EXPECT_EQ(t.ModeFrequency[35], 3182.57781F);
  // Row 40 is before the page break, rows 41 and 42 (atom 14, y and z) after it.
  EXPECT_EQ(t.Vector(0, 13, 0), 0.09153F);
  EXPECT_EQ(t.Vector(0, 13, 1), -0.08427F);
  EXPECT_EQ(t.Vector(0, 13, 2), -0.16587F);
  EXPECT_EQ(t.Vector(5, 13, 2), -0.06137F);
  // The next block starts on its own frequencies and first row.
  EXPECT_EQ(t.Vector(7, 0, 0), 0.04003F);
  EXPECT_EQ(t.Vector(7, 0, 1), 0.05376F);
  // The last block, after five page breaks inside blocks and five after them.
  EXPECT_EQ(t.Vector(30, 13, 0), -0.15805F);
  EXPECT_EQ(t.Vector(30, 13, 1), 0.21321F);
  EXPECT_EQ(t.Vector(35, 13, 2), 0.01490F);
  EXPECT_EQ(t.Vector(35, 0, 0), -0.03816F);
  EXPECT_EQ(data->EqAtomicNumber[13], 1);
  EXPECT_EQ(t.EqX[13], 2.1965F);
}

TEST_F(VibrationTest, MadeListingsOfManySizesReadEveryColumnAndRow) {
  struct Case {
    int atoms;
    bool linear;
    int modes;
  };
  // Diatomic: one mode in a partial block; 6 atoms: two full blocks and no partial one;
  // 37 atoms: 105 modes, 17 full blocks and a partial one, page breaks in every block.
  const Case cases[] = {{2, true, 1},  {3, false, 3},    {4, false, 6},    {6, false, 12},
                        {5, true, 10}, {37, false, 105}, {100, false, 294}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.atoms);
    dialogs.messages.clear();
    const auto data = Read(Write("made.out", MadeForceListing(c.atoms, c.linear)));
    ASSERT_TRUE(data);
    ASSERT_EQ(data->ModeCount, c.modes);
    const VibrationTables& t = data->tables;
    bool allRight = true;
    for (int m = 0; m < c.modes; ++m) {
      allRight = allRight && t.ModeFrequency[static_cast<std::size_t>(m)] ==
                                 static_cast<float>(MadeFrequency(m));
      for (int r = 0; r < 3 * c.atoms; ++r)
        allRight = allRight && t.Vector(m, r / 3, r % 3) == static_cast<float>(MadeVector(m, r));
    }
    EXPECT_TRUE(allRight);
    EXPECT_EQ(t.EqX.back(), static_cast<float>((c.atoms - 1) * 1.5));
    EXPECT_EQ(dialogs.messages.size(), c.linear ? 1U : 0U);
  }
  // The diatomic message has its own wording.
  dialogs.messages.clear();
  ASSERT_TRUE(Read(Write("two.out", MadeForceListing(2, true))));
  ASSERT_EQ(dialogs.messages.size(), 1U);
  EXPECT_EQ(dialogs.messages[0].text,
            "This molecule is linear therefore has 3N-5 vibrations (in this case N = 2 therefore "
            "there is only 1 vibrations)");
}

TEST_F(VibrationTest, ListItemsNumberEveryVibration) {
  const auto data = Read(Write("made.out", MadeForceListing(37, false)));
  ASSERT_TRUE(data);
  const std::vector<std::string> items = VibrationListItems(data->tables);
  ASSERT_EQ(items.size(), 105U);
  EXPECT_EQ(items[0], "1 : Freq.= 100.5 (1/cm)");
  EXPECT_EQ(items[104], "105 : Freq.= 10500.5 (1/cm)");
  EXPECT_EQ(VibrationListItem(2, 523.4F), "3 : Freq.= 523.4 (1/cm)");
  EXPECT_EQ(VibrationListItem(0, -1234.5F), "1 : Freq.= -1234.5 (1/cm)");  // imaginary mode
}

TEST(AtomicSymbols, TableOfTheProgram) {
  const std::pair<int, const char*> cases[] = {
      {1, "H"},   {2, "He"},  {3, "LI"}, {4, "BE"},  {6, "C"}, {17, "Cl"}, {31, "Ga"},
      {50, "Sn"}, {52, "Te"}, {53, "I"}, {26, "Fe"}, {0, "X"}, {-1, "X"},  {104, "X"}};
  for (const auto& [number, symbol] : cases) EXPECT_EQ(AtomicSymbol(number), symbol) << number;
}

TEST(VibrationPhases, TwentyFramesOfOneCycle) {
  const std::vector<double> phases = VibrationPhases();
  ASSERT_EQ(phases.size(), 20U);
  EXPECT_EQ(phases[0], 0.0);
  // Frames 6 and 16 are the largest displacements, 11 the equilibrium again.
  EXPECT_DOUBLE_EQ(std::sin(phases[5]), 1.0);
  EXPECT_DOUBLE_EQ(std::sin(phases[15]), -1.0);
  EXPECT_NEAR(std::sin(phases[10]), 0.0, 1e-15);
}

// The numbers of an atom line of the animation, read back as the viewer reads them.
std::vector<float> Numbers(const std::string& line) {
  std::vector<float> out;
  std::size_t pos = line.find(' ');
  while (pos < line.size()) {
    const std::size_t start = line.find_first_not_of(' ', pos);
    if (start == std::string::npos) break;
    std::size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    out.push_back(ReadLeadingFloat(line.substr(start, end - start)));
    pos = end;
  }
  return out;
}

TEST_F(VibrationTest, AnimationTextOfWater) {
  const auto data = Read(test::MopacFile("force_water.out"));
  ASSERT_TRUE(data);
  const std::string text = VibrationAnimationText(*data, 0);
  const std::vector<std::string> lines = test::SplitLines(text);
  ASSERT_EQ(lines.size(), 20U * 5U);
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);  // CR LF line ends
  // Step 1 is the equilibrium geometry, each number in the next print column, and the
  // listing's charge of the atom.
  EXPECT_EQ(text.substr(0, text.find('H')),
            " 3 \r\n"
            "Frequency of vibration =  1742.643  (1/cm)\r\n"
            "O" +
                std::string(13, ' ') + "-.037 " + std::string(8, ' ') + "-.0507 " +
                std::string(7, ' ') + " 0 " + std::string(11, ' ') + "-.3586 \r\n");
  EXPECT_EQ(data->charges, (std::vector<float>{-0.3586F, 0.1793F, 0.1793F}));
  for (int step = 0; step < 20; ++step) {
    EXPECT_EQ(lines[static_cast<std::size_t>(step) * 5], " 3 ");
    EXPECT_EQ(lines[static_cast<std::size_t>(step) * 5 + 1],
              "Frequency of vibration =  1742.643  (1/cm)");
  }
  // Step 6 holds the equilibrium plus the vector, step 16 minus it, step 11 the equilibrium.
  const VibrationTables& t = data->tables;
  const std::vector<float> h6 = Numbers(lines[5 * 5 + 3]);
  const std::vector<float> h16 = Numbers(lines[15 * 5 + 3]);
  ASSERT_EQ(h6.size(), 4U);
  ASSERT_EQ(h16.size(), 4U);
  for (int c = 0; c < 3; ++c) {
    const double eq = c == 0 ? t.EqX[1] : c == 1 ? t.EqY[1] : t.EqZ[1];
    const double v = t.Vector(0, 1, c);
    EXPECT_NEAR(h6[static_cast<std::size_t>(c)], eq + v, 1e-6);
    EXPECT_NEAR(h16[static_cast<std::size_t>(c)], eq - v, 1e-6);
    EXPECT_EQ(Numbers(lines[10 * 5 + 3])[static_cast<std::size_t>(c)],
              Numbers(lines[3])[static_cast<std::size_t>(c)]);
  }
  EXPECT_EQ(lines[5 * 5 + 3].substr(0, 14), "H" + std::string(13, ' '));
  // Another vibration: its own title and displacements.
  const std::vector<std::string> second = test::SplitLines(VibrationAnimationText(*data, 1));
  EXPECT_EQ(second[1], "Frequency of vibration =  3869.773  (1/cm)");
  EXPECT_NEAR(Numbers(second[5 * 5 + 4])[1], 0.8553 + 0.64306, 1e-5);
}

TEST_F(VibrationTest, ReaderWritesTheAnimationAndReplacesTheTables) {
  AppState app;
  RecordingProgress progress;
  CountingBusy busy;
  Ui ui{dialogs, progress, busy};
  const std::string out = Path("viewvib.xyz");

  const auto water = RunVibrationReader(test::MopacFile("force_water.out"), app, ui, out);
  ASSERT_TRUE(water);
  EXPECT_EQ(water->items.size(), 3U);
  EXPECT_EQ(water->shownItem, "1 : Freq.= 1742.643 (1/cm)");
  EXPECT_EQ(app.CurrentFile, out);
  EXPECT_TRUE(app.model.FirstStepBondsOnly);
  EXPECT_EQ(app.vib.ModeCount, 3);
  // The transition dipoles of the three vibrations, for the spectrum.
  EXPECT_EQ(app.vib.ModeDipole, (std::vector<float>{0.2990F, 0.2037F, 0.1952F}));
  const std::string written = test::Slurp(out);
  EXPECT_EQ(written, VibrationAnimationText(*Read(test::MopacFile("force_water.out")), 0));
  EXPECT_EQ(busy.depth, 0);

  // A second file replaces the list, the tables and the animation completely.
  const auto hcn = RunVibrationReader(test::MopacFile("force_hcn.out"), app, ui, out);
  ASSERT_TRUE(hcn);
  EXPECT_EQ(hcn->items.size(), 4U);
  EXPECT_EQ(hcn->items[3], "4 : Freq.= 3298.278 (1/cm)");
  EXPECT_EQ(app.vib.ModeCount, 4);
  EXPECT_EQ(app.vib.ModeDipole.size(), 4U);
  EXPECT_EQ(app.vib.EqX[0], -1.6292F);
  EXPECT_EQ(test::SplitLines(test::Slurp(out))[1], "Frequency of vibration =  855.7585  (1/cm)");

  // A file that cannot be read keeps what the last good one gave.
  app.model.FirstStepBondsOnly = false;
  app.CurrentFile = "other.xyz";
  EXPECT_FALSE(RunVibrationReader(Write("bad.out", "nothing\n"), app, ui, out));
  EXPECT_EQ(app.vib.ModeCount, 4);
  EXPECT_EQ(app.CurrentFile, "other.xyz");
  EXPECT_FALSE(app.model.FirstStepBondsOnly);
  EXPECT_EQ(dialogs.messages.back().text, "This file does not contain vibrational information");
  EXPECT_EQ(busy.depth, 0);

  // Leaving the file reader without a file does nothing at all.
  dialogs.messages.clear();
  EXPECT_FALSE(RunVibrationReader("", app, ui, out));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(VibrationTest, TruncatedAndDamagedListingsStopWithAMessage) {
  const std::string water = test::Slurp(test::MopacFile("force_water.out"));
  const auto at = [&](const std::string& prefix) { return test::LineIndexOf(water, prefix); };
  const std::size_t normal = at("           NORMAL COORDINATE");
  std::string damaged = water;
  damaged.replace(damaged.find("-0.05696"), 8, "-O.05696");

  struct Case {
    std::string name;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"empty", "", "This file does not contain vibrational information"},
      {"no orientation", test::FirstLines(water, at("         ORIENTATION")),
       "This file does not contain vibrational information"},
      {"no first derivatives", test::FirstLines(water, at("    FIRST DERIVATIVES")),
       "This file does not contain vibrational information"},
      {"no translation line", test::FirstLines(water, at("    THE LAST 6")),
       "This file does not say how many vibrations the molecule has: it has no line \"THE LAST "
       "6 VIBRATIONS\" or \"THE LAST 5 VIBRATIONS\"."},
      {"no normal coordinates", test::FirstLines(water, normal),
       "This file ends before the normal coordinate analysis."},
      {"ends on the heading", test::FirstLines(water, normal + 3),
       "This file ends before the normal coordinate analysis."},
      {"ends in the frequencies", test::FirstLines(water, normal + 7),
       "This file ends inside the normal coordinates."},
      {"ends in a block", test::FirstLines(water, normal + 12),
       "This file ends inside the normal coordinates."},
      {"not a number", damaged,
       "This file has a line QUORVEL cannot read in the normal coordinates (line " +
           std::to_string(normal + 11) +
           "):\n2  -O.05696    -0.04051    -0.03581     0.00000    "
           "-0.33326     0.00000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.messages.clear();
    EXPECT_FALSE(Read(Write("cut.out", c.text)));
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back().text, c.message);
  }
}

TEST_F(VibrationTest, MoleculesBeyondTheTablesAreRefused) {
  EXPECT_FALSE(Read(Write("big.out", MadeForceListing(101, false))));
  ASSERT_EQ(dialogs.messages.size(), 1U);
  EXPECT_EQ(dialogs.messages[0].text,
            "This molecule has 101 atoms; QUORVEL can read the vibrations of at most 100 atoms.");
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// The viewer rebuilds another vibration in memory from the tables; its frames must be the
// ones this reader would have written for that vibration.
TEST_F(VibrationTest, ViewerRebuildsTheFramesTheReaderWrites) {
  const std::string listing = test::MopacFile("force_butane.out");
  RecordingProgress progress;
  CountingBusy busy;
  Ui ui{dialogs, progress, busy};
  AppState shown;
  const auto listed = RunVibrationReader(listing, shown, ui, Path("viewvib.xyz"));
  ASSERT_TRUE(listed);
  NoLoadHooks hooks;
  ASSERT_TRUE(LoadStructureFile(shown, ui, hooks));
  ASSERT_EQ(shown.model.StepCount, 20);

  // The file the reader writes for vibration 36, loaded as the viewer loads it.
  const auto data = Read(listing);
  ASSERT_TRUE(data);
  AppState written;
  written.CurrentFile = Write("mode36.xyz", VibrationAnimationText(*data, 35));
  ASSERT_TRUE(LoadStructureFile(written, ui, hooks));

  ASSERT_TRUE(RebuildVibration(shown.model, shown.vib, listed->items[35], dialogs));
  // The file holds 7 significant digits of each number, the rebuild the full float.
  const auto agree = [](const std::vector<float>& rebuilt, const std::vector<float>& read) {
    if (rebuilt.size() != read.size()) return false;
    for (std::size_t i = 0; i < read.size(); ++i)
      if (std::fabs(rebuilt[i] - read[i]) > 1e-6F * std::max(1.0F, std::fabs(read[i])))
        return false;
    return true;
  };
  // The rebuilt frames are in the view the viewer's load made: centred as its file was.
  const auto placed = [](std::vector<float> file, float centre) {
    for (float& v : file) v -= centre;
    return file;
  };
  EXPECT_TRUE(agree(shown.model.ViewX, placed(written.model.FileX, shown.model.CentreX)));
  EXPECT_TRUE(agree(shown.model.ViewY, placed(written.model.FileY, shown.model.CentreY)));
  EXPECT_TRUE(agree(shown.model.ViewZ, placed(written.model.FileZ, shown.model.CentreZ)));
  // Vibration 1, which was loaded, is far from these frames.
  EXPECT_FALSE(agree(shown.model.FileX, written.model.FileX));
  EXPECT_EQ(shown.model.StepTitle, written.model.StepTitle);
}

}  // namespace
}  // namespace quorvel
