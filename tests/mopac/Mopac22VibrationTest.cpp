// The vibration reader on MOPAC v22 FORCE listings: every vibration of the real listings
// against the listing itself (count, frequencies, vectors and a frame), made listings of
// many sizes in the v22 layout (blocks of 8, the last partial, numbered and labelled rows),
// the element symbols, the viewer's rebuild of another vibration, and the refusals, among
// them numbers whose frames would be infinite (in both dialects).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MopacTestSupport.h"
#include "VibrationReading.h"
#include "model/LoadStructureFile.h"
#include "model/numbers.h"
#include "mopac/Mopac22Vibrations.h"
#include "mopac/MopacStopReason.h"
#include "mopac/VibrationReader.h"
#include "platform/doubles/RecordingProgress.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "viewer/Animation.h"

namespace quorvel {
namespace {

using test::ScratchDir;

std::string Mopac22File(const std::string& name) {
  return std::string(QUORVEL_MOPAC22_DIR) + "/" + name;
}

std::vector<std::string> Fields(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string f; in >> f;) out.push_back(f);
  return out;
}

std::string Fixed(double value, int width, int decimals) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(decimals) << std::setw(width) << value;
  return s.str();
}

// What the listing prints, read the plain way: the orientation rows and, per vibration, the
// frequency and the last fields of the rows of the first normal-coordinate section.
struct Listed {
  std::vector<std::string> symbols;
  std::vector<float> eq;  // x, y, z per atom
  std::vector<float> frequencies;
  std::vector<std::vector<float>> vectors;  // per vibration, 3N values
};

Listed ListedVibrations(const std::string& text) {
  const std::vector<std::string> lines = test::SplitLines(text);
  Listed out;
  std::size_t i = 0;
  while (lines[i].find("ORIENTATION OF MOLECULE IN FORCE") == std::string::npos) ++i;
  for (i += 4; !lines[i].empty(); ++i) {
    const std::vector<std::string> f = Fields(lines[i]);
    out.symbols.push_back(f[1]);
    for (int k = 2; k < 5; ++k) out.eq.push_back(std::stof(f[k]));
  }
  const std::size_t rows = out.eq.size();
  while (lines[i].find("NORMAL COORDINATE ANALYSIS") == std::string::npos) ++i;
  for (; lines[i].find("MASS-WEIGHTED") == std::string::npos; ++i) {
    if (lines[i].rfind("   Root No.", 0) != 0) continue;
    const std::size_t width = Fields(lines[i]).size() - 2;
    for (const std::string& f : Fields(lines[i + 4])) out.frequencies.push_back(std::stof(f));
    const std::size_t first = out.vectors.size();
    out.vectors.resize(first + width);
    for (std::size_t r = 0; r < rows; ++r) {
      const std::vector<std::string> f = Fields(lines[i + 6 + r]);
      for (std::size_t k = 0; k < width; ++k)
        out.vectors[first + k].push_back(std::stof(f[f.size() - width + k]));
    }
  }
  return out;
}

using Mopac22VibrationTest = test::VibrationReading;

TEST_F(Mopac22VibrationTest, EveryVibrationOfTheRealListingsIsReadAsListed) {
  struct Case {
    const char* file;
    int atoms, modes;
    bool linear;
    std::vector<float> someFrequencies;  // the first ones
  };
  const Case cases[] = {
      {"force_hcn.out", 3, 4, true, {856.9F, 856.9F, 2285.2F, 3296.8F}},
      {"force_formaldehyde.out",
       4,
       6,
       false,
       {1068.6F, 1098.6F, 1289.1F, 1986.7F, 2999.4F, 3024.3F}},
      {"force_butane.out", 14, 36, false, {97.2F, 180.7F, 200.3F}},
      {"force_hocl.out", 3, 3, false, {852.1F, 1170.8F, 3895.9F}},
      {"force_zncl2.out", 3, 4, true, {88.1F, 88.1F, 330.9F, 476.7F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    dialogs.messages.clear();
    const std::optional<VibrationData> data = Read(Mopac22File(c.file));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->VibAtomCount, c.atoms);
    EXPECT_EQ(data->ModeCount, c.modes);
    EXPECT_EQ(data->tables.ModeCount, c.modes);
    EXPECT_EQ(data->linear, c.linear);
    if (c.linear) {
      ASSERT_EQ(dialogs.messages.size(), 1U);
      EXPECT_EQ(dialogs.messages[0].text,
                "This molecule is linear therefore has 3N-5 vibrations (in this case N = 3 "
                "therefore there are 4 vibrations)");
    } else {
      EXPECT_TRUE(dialogs.messages.empty());
    }
    for (std::size_t m = 0; m < c.someFrequencies.size(); ++m)
      EXPECT_EQ(data->tables.ModeFrequency[m], c.someFrequencies[m]) << m;

    const Listed listed = ListedVibrations(test::Slurp(Mopac22File(c.file)));
    ASSERT_EQ(listed.vectors.size(), static_cast<std::size_t>(c.modes));
    EXPECT_EQ(data->symbols, listed.symbols);
    EXPECT_EQ(data->tables.ModeFrequency, listed.frequencies);
    for (int a = 0; a < c.atoms; ++a) {
      EXPECT_EQ(data->tables.EqX[a], listed.eq[3 * a]);
      EXPECT_EQ(data->tables.EqY[a], listed.eq[3 * a + 1]);
      EXPECT_EQ(data->tables.EqZ[a], listed.eq[3 * a + 2]);
    }
    const double t = VibrationPhases()[5];  // the largest displacement
    for (int m = 0; m < c.modes; ++m) {
      SCOPED_TRACE("vibration " + std::to_string(m + 1));
      for (int r = 0; r < 3 * c.atoms; ++r)
        ASSERT_EQ(data->tables.Vector(m, r / 3, r % 3), listed.vectors[m][r]) << "row " << r;
      // Frame 6 of the animation: the orientation plus the vector times sin t.
      const std::vector<std::string> lines = test::SplitLines(VibrationAnimationText(*data, m));
      ASSERT_EQ(lines.size(), 20U * (2U + c.atoms));
      const std::size_t frame = 5 * (2 + c.atoms);
      EXPECT_EQ(lines[frame], " " + std::to_string(c.atoms) + " ");
      EXPECT_EQ(lines[frame + 1],
                "Frequency of vibration = " + PrintNumber(listed.frequencies[m]) + " (1/cm)");
      for (int a = 0; a < c.atoms; ++a) {
        // Symbol, x, y, z and the listing's charge, the same in every frame.
        const std::vector<std::string> f = Fields(lines[frame + 2 + a]);
        ASSERT_EQ(f.size(), 5U);
        EXPECT_EQ(f[4], Fields(lines[2 + a])[4]);
        EXPECT_EQ(f[0], listed.symbols[a]);
        for (int k = 0; k < 3; ++k)
          EXPECT_NEAR(ReadLeadingNumber(f[1 + k]),
                      static_cast<double>(listed.eq[3 * a + k]) +
                          static_cast<double>(listed.vectors[m][3 * a + k]) * std::sin(t),
                      2e-6)
              << "atom " << a + 1 << " axis " << k;
      }
    }
  }
}

TEST_F(Mopac22VibrationTest, TheMassWeightedVectorsAreNotTaken) {
  const std::optional<VibrationData> data = Read(Mopac22File("force_formaldehyde.out"));
  ASSERT_TRUE(data);
  // Row 2 of vibration 1: -0.0915 among the displacements, -0.4437 mass-weighted.
  EXPECT_EQ(data->tables.Vector(0, 0, 1), -0.0915F);
  EXPECT_EQ(data->tables.Vector(5, 3, 1), 0.3950F);
  const std::vector<std::string> items = VibrationListItems(data->tables);
  EXPECT_EQ(items,
            (std::vector<std::string>{"1 : Freq.= 1068.6 (1/cm)", "2 : Freq.= 1098.6 (1/cm)",
                                      "3 : Freq.= 1289.1 (1/cm)", "4 : Freq.= 1986.7 (1/cm)",
                                      "5 : Freq.= 2999.4 (1/cm)", "6 : Freq.= 3024.3 (1/cm)"}));
}

// A FORCE job in the v22 layout: the orientation with symbols, then the vibrations in
// blocks of 8 under "Root No.", rows numbered or labelled, then the mass-weighted section
// (filled with other numbers, which must not be read).
double MadeVector(int m, int r) { return (m + 1) / 100.0 + (r + 1) / 10000.0; }
double MadeFrequency(int m) { return 100.0 * (m + 1) + 0.5; }

std::string MadeBlocks(const std::vector<std::string>& symbols, int modes, bool labelled,
                       double scale) {
  const int rows = 3 * static_cast<int>(symbols.size());
  std::string s;
  for (int first = 0; first < modes; first += 8) {
    const int width = std::min(8, modes - first);
    std::string root = "   Root No.", sym = "           ", freq = "           ";
    for (int k = 0; k < width; ++k) {
      root += Fixed(first + k + 1, k == 0 ? 8 : 10, 0);
      sym += "     " + std::to_string(first + k + 1) + " A ";
      freq += Fixed(MadeFrequency(first + k), 10, 1);
    }
    s += root + "\n\n" + sym + "\n\n" + freq + "\n  \n";
    for (int r = 0; r < rows; ++r) {
      const int atom = r / 3;  // rows x, y, z of each atom
      const std::string& symbol = symbols[static_cast<std::size_t>(atom)];
      std::string row = labelled ? std::string("   ") + "xyz"[r % 3] +
                                       std::string(3 - symbol.size(), ' ') + symbol +
                                       Fixed(atom + 1, 5, 0)
                                 : Fixed(r + 1, 12, 0);
      for (int k = 0; k < width; ++k) row += Fixed(scale * MadeVector(first + k, r), 10, 4);
      s += row + "\n";
    }
    s += "\n\n";
  }
  return s;
}

std::string MadeForce22(const std::vector<std::string>& symbols, int modes, bool labelled) {
  std::string s =
      " ****\n **                              MOPAC v22.0.6                                **\n"
      " **\n\n          ORIENTATION OF MOLECULE IN FORCE CALCULATION\n\n"
      "    NO.       ATOM         X         Y         Z\n\n";
  for (std::size_t a = 0; a < symbols.size(); ++a)
    s += Fixed(static_cast<double>(a + 1), 6, 0) + std::string(11 - symbols[a].size(), ' ') +
         symbols[a] + Fixed(1.5 * static_cast<double>(a), 13, 4) +
         Fixed(-0.25 * static_cast<double>(a), 10, 4) + Fixed(0.125, 10, 4) + "\n";
  s += "\n\n    FIRST DERIVATIVES WILL BE USED IN THE CALCULATION OF SECOND DERIVATIVES\n\n";
  s += "           NORMAL COORDINATE ANALYSIS (Total motion = 1 Angstrom)\n\n\n";
  s += MadeBlocks(symbols, modes, labelled, 1.0);
  s += "           MASS-WEIGHTED COORDINATE ANALYSIS (NORMAL COORDINATES)\n\n\n";
  s += MadeBlocks(symbols, modes, labelled, -3.0);
  return s + "\n == MOPAC DONE ==\n";
}

std::vector<std::string> Symbols(int atoms) {
  const char* cycle[] = {"C", "Cl", "H", "Fe", "O", "Br", "N", "Zn"};
  std::vector<std::string> out;
  for (int a = 0; a < atoms; ++a) out.emplace_back(cycle[a % 8]);
  return out;
}

TEST_F(Mopac22VibrationTest, MadeListingsOfManySizesReadEveryColumnAndRow) {
  struct Case {
    int atoms, modes;
    bool linear;
  };
  // One partial block, exactly one full block, full blocks and a partial one, many blocks.
  const Case cases[] = {{2, 1, true},    {3, 3, false},    {3, 4, true},    {4, 6, false},
                        {5, 9, false},   {6, 12, false},   {14, 36, false}, {10, 25, true},
                        {34, 96, false}, {100, 294, false}};
  for (const Case& c : cases) {
    for (const bool labelled : {false, true}) {
      SCOPED_TRACE(std::to_string(c.atoms) + " atoms" + (labelled ? ", labelled rows" : ""));
      dialogs.messages.clear();
      const std::optional<VibrationData> data =
          Read(Write("made.out", MadeForce22(Symbols(c.atoms), c.modes, labelled)));
      ASSERT_TRUE(data) << (dialogs.messages.empty() ? "" : dialogs.messages.back().text);
      EXPECT_EQ(data->ModeCount, c.modes);
      EXPECT_EQ(data->linear, c.linear);
      EXPECT_EQ(dialogs.messages.size(), c.linear ? 1U : 0U);
      EXPECT_EQ(data->symbols, Symbols(c.atoms));
      for (int m = 0; m < c.modes; ++m) {
        ASSERT_FLOAT_EQ(data->tables.ModeFrequency[m], static_cast<float>(MadeFrequency(m)));
        for (int r = 0; r < 3 * c.atoms; ++r)
          ASSERT_FLOAT_EQ(data->tables.Vector(m, r / 3, r % 3),
                          static_cast<float>(MadeVector(m, r)))
              << "vibration " << m + 1 << " row " << r + 1;
      }
      EXPECT_FLOAT_EQ(data->tables.EqX[c.atoms - 1], 1.5F * static_cast<float>(c.atoms - 1));
    }
  }
}

TEST(AtomicNumbers, EverySymbolMopacPrintsInAnyCase) {
  const std::pair<const char*, int> cases[] = {
      {"H", 1},   {"Li", 3},   {"LI", 3},   {"be", 4}, {"Cl", 17}, {"CL", 17}, {"Sc", 21},
      {"Fe", 26}, {"Zn", 30},  {"Ag", 47},  {"I", 53}, {"La", 57}, {"Lu", 71}, {"Hg", 80},
      {"Bi", 83}, {"Lr", 103}, {"Og", 118}, {"XX", 0}, {"Tv", 0},  {"", 0},    {"C1", 0}};
  for (const auto& [symbol, number] : cases) EXPECT_EQ(AtomicNumberOf(symbol), number) << symbol;
  // Every symbol of the table reads back to its own number.
  for (int n = 1; n <= 103; ++n) EXPECT_EQ(AtomicNumberOf(AtomicSymbol(n)), n) << n;
}

TEST_F(Mopac22VibrationTest, SymbolsGoThroughAsTheListingPrintsThem) {
  const std::optional<VibrationData> data =
      Read(Write("li.out", MadeForce22({"Li", "Zn", "Cl", "Be"}, 6, true)));
  ASSERT_TRUE(data);
  EXPECT_EQ(data->EqAtomicNumber, (std::vector<std::int32_t>{3, 30, 17, 4}));
  const std::vector<std::string> lines = test::SplitLines(VibrationAnimationText(*data, 0));
  for (std::size_t a = 0; a < 4; ++a) EXPECT_EQ(Fields(lines[2 + a]).at(0), data->symbols[a]);
  EXPECT_EQ(lines[2].substr(0, 3), "Li ");
}

TEST_F(Mopac22VibrationTest, ReaderAndViewerShowAnotherVibration) {
  RecordingProgress progress;
  CountingBusy busy;
  Ui ui{dialogs, progress, busy};
  AppState shown;
  const std::string listing = Mopac22File("force_butane.out");
  const auto listed = RunVibrationReader(listing, shown, ui, Path("viewvib.xyz"));
  ASSERT_TRUE(listed);
  EXPECT_EQ(listed->items.size(), 36U);
  EXPECT_EQ(listed->shownItem, "1 : Freq.= 97.2 (1/cm)");
  EXPECT_EQ(listed->items[35], "36 : Freq.= 3180.9 (1/cm)");
  NoLoadHooks hooks;
  ASSERT_TRUE(LoadStructureFile(shown, ui, hooks));
  ASSERT_EQ(shown.model.StepCount, 20);
  ASSERT_EQ(shown.model.AtomCount, 14);

  const auto data = Read(listing);
  ASSERT_TRUE(data);
  AppState written;
  written.CurrentFile = Write("mode36.xyz", VibrationAnimationText(*data, 35));
  ASSERT_TRUE(LoadStructureFile(written, ui, hooks));
  ASSERT_TRUE(RebuildVibration(shown.model, shown.vib, listed->items[35], dialogs));
  // The rebuilt frames are in the view the viewer's load made: centred as its file was.
  const StructureModel& m = shown.model;
  for (std::size_t i = 0; i < written.model.FileX.size(); ++i) {
    ASSERT_NEAR(m.ViewX[i], written.model.FileX[i] - m.CentreX, 1e-5) << i;
    ASSERT_NEAR(m.ViewY[i], written.model.FileY[i] - m.CentreY, 1e-5) << i;
    ASSERT_NEAR(m.ViewZ[i], written.model.FileZ[i] - m.CentreZ, 1e-5) << i;
  }
  EXPECT_EQ(shown.model.StepTitle, written.model.StepTitle);
}

TEST_F(Mopac22VibrationTest, ListingsThatLackWhatTheReaderNeedsNameIt) {
  const std::string hcn = test::Slurp(Mopac22File("force_hcn.out"));
  const std::string butane = test::Slurp(Mopac22File("force_butane.out"));
  const auto at = [](const std::string& text, const std::string& prefix, std::size_t from = 0) {
    return test::LineIndexOf(text, prefix, from);
  };
  const std::size_t orientation = at(hcn, "          ORIENTATION");
  const std::size_t normal = at(hcn, "           NORMAL COORDINATE");
  const auto changed = [](std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Butane without its last block of 4: 32 vibrations for 14 atoms.
  const std::size_t lastRoot = at(butane, "   Root No.      33");
  std::string shortButane = test::FirstLines(butane, lastRoot);
  shortButane += butane.substr(butane.find("           MASS-WEIGHTED"));

  struct Case {
    std::string name, text, message;
  };
  const Case cases[] = {
      {"a reaction path", test::Slurp(Mopac22File("path_methanol_torsion.out")),
       "This file does not contain vibrational information"},
      {"ends in the orientation", test::FirstLines(hcn, orientation + 2),
       "This file ends inside the orientation of the molecule."},
      {"no normal coordinates", test::FirstLines(hcn, normal),
       "This file ends before the normal coordinate analysis."},
      {"no blocks", test::FirstLines(hcn, normal + 3),
       "This file does not contain vibrational information"},
      {"ends in the frequencies", test::FirstLines(hcn, normal + 6),
       "This file ends inside the normal coordinates."},
      {"ends in a block", test::FirstLines(hcn, normal + 12),
       "This file ends inside the normal coordinates."},
      {"a row out of order", changed(hcn, "   y  C    2   -0.1316", "   y  C    3   -0.1316"),
       "This file has a line QUORVEL cannot read in the normal coordinates (line " +
           std::to_string(normal + 14) + "):\ny  C    3   -0.1316    0.0001   -0.0000   -0.0000"},
      {"a value that is not a number", changed(hcn, "0.8142   -0.0007", "0.8142   -O.0007"),
       "This file has a line QUORVEL cannot read in the normal coordinates (line " +
           std::to_string(normal + 11) + "):\ny  H    1    0.8142   -O.0007    0.0000    0.0000"},
      {"a damaged orientation",
       changed(hcn, "     2          C      -0.5591", "     2          C      -0.55x1"),
       "This file has a line QUORVEL cannot read in the orientation of the molecule (line " +
           std::to_string(orientation + 6) + "):\n2          C      -0.55x1   -0.0000    0.0000"},
      {"a damaged line of 300 characters is quoted in part",
       changed(hcn, "     2          C      -0.5591",
               "     2          C      -0.55x1" + std::string(300, '7')),
       "This file has a line QUORVEL cannot read in the orientation of the molecule (line " +
           std::to_string(orientation + 6) + "):\n2          C      -0.55x1" +
           std::string(55, '7') + "…"},
      {"a line longer than 1 MB",
       test::FirstLines(hcn, 4) + std::string(std::size_t{2} << 20, ' ') + "\n" +
           hcn.substr(test::FirstLines(hcn, 4).size()),
       "This file cannot be read as a MOPAC listing: its line 5 is longer than 1 MB, and no "
       "listing has such a line."},
      {"a block missing", shortButane,
       "This file prints 32 vibrations for a molecule of 14 atoms, which has 36 (or 37 when it "
       "is linear); QUORVEL cannot read it."},
      {"an unknown version", changed(hcn, "MOPAC v22.0.6", "MOPAC2012    "),
       "This listing was written by a version of MOPAC that QUORVEL cannot read:\nMOPAC2012\n"
       "QUORVEL reads the listings of MOPAC 6 and 7, MOPAC2016 and MOPAC v22 and later."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.messages.clear();
    EXPECT_FALSE(Read(Write("bad.out", c.text)));
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back().text, c.message);
  }

  dialogs.messages.clear();
  EXPECT_FALSE(Read(Write("big.out", MadeForce22(Symbols(101), 297, false))));
  ASSERT_EQ(dialogs.messages.size(), 1U);
  EXPECT_EQ(dialogs.messages[0].text,
            "This molecule has 101 atoms; QUORVEL can read the vibrations of at most 100 atoms.");
}

// A listing cut short inside the normal coordinates, or right after a block, keeps the
// complete vibrations before its end, each exactly as a whole listing gives it.
TEST_F(Mopac22VibrationTest, AListingCutShortKeepsItsCompleteVibrations) {
  const std::string butane = test::Slurp(Mopac22File("force_butane.out"));
  const std::optional<VibrationData> whole = Read(Mopac22File("force_butane.out"));
  ASSERT_TRUE(whole);
  const std::size_t root17 = test::LineIndexOf(butane, "   Root No.      17");
  struct Case {
    std::string name, text;
    std::int32_t modes;
  };
  const Case cases[] = {
      {"cut inside the third block", test::FirstLines(butane, root17 + 20), 16},
      {"cut right after the second block", test::FirstLines(butane, root17), 16},
      {"cut inside the second block's header",
       test::FirstLines(butane, test::LineIndexOf(butane, "   Root No.       9") + 2), 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.messages.clear();
    const std::optional<VibrationData> data = Read(Write("cut.out", c.text));
    ASSERT_TRUE(data);
    ASSERT_EQ(dialogs.messages.size(), 1U);
    EXPECT_EQ(dialogs.messages[0].text,
              "This file ends inside the normal coordinates; the " + std::to_string(c.modes) +
                  " complete vibrations before that have been read.\nCheck the file for errors "
                  "and/or early termination.");
    ASSERT_EQ(data->tables.ModeCount, c.modes);
    ASSERT_EQ(data->tables.ModeFrequency.size(), static_cast<std::size_t>(c.modes));
    const std::size_t values = static_cast<std::size_t>(c.modes) * 3 * 14;
    ASSERT_EQ(data->tables.ModeVector.size(), values);
    for (std::size_t m = 0; m < static_cast<std::size_t>(c.modes); ++m)
      EXPECT_EQ(data->tables.ModeFrequency[m], whole->tables.ModeFrequency[m]);
    for (std::size_t i = 0; i < values; ++i)
      ASSERT_EQ(data->tables.ModeVector[i], whole->tables.ModeVector[i]) << i;
  }
}

TEST_F(Mopac22VibrationTest, AnOrientationSymbolOfMoreThanTwoLettersIsRefused) {
  // "H12" would be written into the frames and read back as "H1" with the rest shifted.
  EXPECT_FALSE(Read(test::DataFile("force22_longsym.out")));
  ASSERT_EQ(dialogs.messages.size(), 1U);
  EXPECT_EQ(
      dialogs.messages[0].text,
      "This file has a line QUORVEL cannot read in the orientation of the molecule (line 10):\n"
      "2        H12       0.9138   -0.0507    0.0000");
}

TEST_F(Mopac22VibrationTest, AListingMopacStoppedIsRefusedWithMopacsOwnReason) {
  // FORCE on a geometry far from a stationary point: MOPAC v22 stops before the vibrations.
  EXPECT_FALSE(Read(test::DataFile("force22_not_stationary.out")));
  ASSERT_EQ(dialogs.messages.size(), 1U);
  EXPECT_EQ(dialogs.messages[0].text,
            "This file does not contain vibrational information\n\nMOPAC stopped this run "
            "saying:\nGradient in FORCE is too large, geometry is not at a stationary point on "
            "the P.E.S.");
  // A listing MOPAC finished reads with no such words.
  dialogs.messages.clear();
  EXPECT_TRUE(Read(Mopac22File("force_formaldehyde.out")));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(MopacStopReason(Mopac22File("force_formaldehyde.out")), "");
}

// Numbers near the top of single precision make eq + vector x sin t infinite: the listing
// is refused and no animation is written, whichever MOPAC wrote it.
TEST_F(Mopac22VibrationTest, NumbersThatWouldMakeInfiniteFramesAreRefused) {
  const auto changed = [](std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    return text;
  };
  const std::string hcn22 = test::Slurp(Mopac22File("force_hcn.out"));
  const std::string water7 = test::Slurp(test::MopacFile("force_water.out"));
  struct Case {
    std::string name, text, message;
  };
  const Case cases[] = {
      {"v22: orientation and vector near 3E+38",
       changed(changed(hcn22, "     3          N       0.5966", "     3          N      3.0E+38"),
               "   x  N    3   -0.0000   -0.0000    0.2461",
               "   x  N    3   -0.0000   -0.0000  3.0E+38"),
       "This file holds numbers too large to animate (vibration 3, atom 3): its frames would be "
       "infinite.\nCheck the file for errors."},
      {"v22: a vector beyond single precision",
       changed(hcn22, "   y  H    1    0.8142", "   y  H    1   4.0E+38"),
       "This file has a line QUORVEL cannot read in the normal coordinates (line 290):\ny  H    "
       "1   4.0E+38   -0.0007    0.0000    0.0000"},
      {"MOPAC 7: orientation and vector near 3E+38",
       changed(changed(water7, "     1         8       -0.0370   -0.0507",
                       "     1         8       -0.0370   3.0E+38"),
               "-0.05696", " 3.0E+38"),
       "This file holds numbers too large to animate"},
  };
  RecordingProgress progress;
  CountingBusy busy;
  Ui ui{dialogs, progress, busy};
  AppState app;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.messages.clear();
    const std::string out = Path("viewvib.xyz");
    std::filesystem::remove(out);
    EXPECT_FALSE(RunVibrationReader(Write("huge.out", c.text), app, ui, out));
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back().text.substr(0, c.message.size()), c.message);
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

}  // namespace
}  // namespace quorvel
