// MOPAC files opened as structures: stepped paths and grids built from their Z-matrices and
// checked against MOPAC's own .xyz, final geometries of every job of the listings of MOPAC's
// test suite, archives, decks, and the refusals of files that hold no geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "MopacTestSupport.h"
#include "model/StepEnergy.h"
#include "model/numbers.h"
#include "mopac/ListingStructures.h"
#include "mopac/MopacStructures.h"
#include "mopac/OptimisationCycles.h"
#include "mopac/ZMatrix.h"

namespace quorvel {
namespace {

std::string Shared(const std::string& name) { return std::string(QUORVEL_SHARED_DIR) + "/" + name; }

struct Frame {
  std::string title;
  std::vector<CartesianAtom> atoms;
};

// The frames of an XYZ text, read the plain way.
std::vector<Frame> Frames(const std::string& text) {
  const std::vector<std::string> lines = test::SplitLines(text);
  std::vector<Frame> frames;
  std::size_t i = 0;
  while (i < lines.size() && !lines[i].empty()) {
    const auto count = static_cast<std::size_t>(ReadLeadingNumber(lines[i]));
    Frame f{lines.at(i + 1), {}};
    for (std::size_t a = 0; a < count; ++a) {
      std::vector<std::string_view> fields;
      const std::string& l = lines.at(i + 2 + a);
      std::size_t p = 0;
      while (p < l.size()) {
        while (p < l.size() && l[p] == ' ') ++p;
        const std::size_t s = p;
        while (p < l.size() && l[p] != ' ') ++p;
        if (p > s) fields.emplace_back(l.data() + s, p - s);
      }
      f.atoms.push_back({std::string(fields.at(0)), ReadLeadingNumber(fields.at(1)),
                         ReadLeadingNumber(fields.at(2)), ReadLeadingNumber(fields.at(3))});
    }
    frames.push_back(std::move(f));
    i += 2 + count;
  }
  return frames;
}

StructureText Open(const std::string& path) { return ReadMopacStructures(path, test::Slurp(path)); }

std::vector<Frame> OpenFrames(const std::string& path) {
  const StructureText read = Open(path);
  EXPECT_EQ(read.outcome, StructureText::Outcome::Steps) << path << ": " << read.text;
  return Frames(read.text);
}

struct V {
  double x, y, z;
};
V Sub(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V Cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V Unit(V a) {
  const double l = std::sqrt(Dot(a, a));
  return {a.x / l, a.y / l, a.z / l};
}
V At(const Frame& f, std::size_t i) { return {f.atoms[i].x, f.atoms[i].y, f.atoms[i].z}; }

// The atoms in the frame of atoms 1, 2 and 3 (1 at the origin, 2 on +x, 3 in the xy plane
// with y > 0): two frames superposed so, whatever the orientation MOPAC chose, compare atom
// by atom. A mirror image does not superpose.
std::vector<V> Superposed(const Frame& f) {
  const V o = At(f, 0), ex = Unit(Sub(At(f, 1), o));
  const V ez = Unit(Cross(ex, Sub(At(f, 2), o)));
  const V ey = Cross(ez, ex);
  std::vector<V> out;
  for (std::size_t i = 0; i < f.atoms.size(); ++i) {
    const V d = Sub(At(f, i), o);
    out.push_back({Dot(d, ex), Dot(d, ey), Dot(d, ez)});
  }
  return out;
}

double Dihedral(V a, V b, V c, V d) {
  const V b1 = Sub(b, a), b2 = Sub(c, b), b3 = Sub(d, c);
  const V n1 = Cross(b1, b2), n2 = Cross(b2, b3);
  const double x = Dot(n1, n2), y = Dot(Cross(n1, n2), Unit(b2));
  return std::atan2(y, x) * 180.0 / 3.14159265358979323846;
}

double TitleHeat(const Frame& f) {
  const std::optional<StepEnergy> e = ReadStepEnergy(f.title);
  EXPECT_TRUE(e.has_value()) << f.title;
  return e ? e->value : 0.0;
}

TEST(SteppedPath, EveryPointAgreesWithMopacsOwnXyzAfterSuperposition) {
  const std::vector<Frame> built = OpenFrames(Shared("mopac22-daily/d_path/path_dce_step.out"));
  const std::vector<Frame> mopac =
      Frames(test::Slurp(Shared("mopac22-daily/d_path/path_dce_step.xyz")));
  ASSERT_EQ(built.size(), 25U);
  ASSERT_EQ(mopac.size(), 25U);
  double worst = 0;
  for (std::size_t p = 0; p < built.size(); ++p) {
    SCOPED_TRACE("point " + std::to_string(p + 1));
    ASSERT_EQ(built[p].atoms.size(), 8U);  // no dummy atoms in this deck
    const std::vector<V> a = Superposed(built[p]), b = Superposed(mopac[p]);
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(built[p].atoms[i].symbol, mopac[p].atoms[i].symbol);
      worst = std::max({worst, std::fabs(a[i].x - b[i].x), std::fabs(a[i].y - b[i].y),
                        std::fabs(a[i].z - b[i].z)});
    }
    // The heat of the title is the point's, as MOPAC's .xyz rounds it.
    EXPECT_NEAR(TitleHeat(built[p]), TitleHeat(mopac[p]), 5.1e-6);
  }
  // The .xyz prints 5 decimals: agreement to its last digit (a half unit, and its
  // rounding once more in the frame of atoms 1 to 3).
  EXPECT_LT(worst, 1.2e-5);
  EXPECT_EQ(built[0].title, "Cl4-C1-C2-Cl3 = 60.00000  HEAT OF FORMATION = -29.310918 KCAL/MOL");
  // Past 360 the title keeps MOPAC's count; the lowest point is the anti one at 180.
  EXPECT_EQ(built[24].title.substr(0, 25), "Cl4-C1-C2-Cl3 = 420.00000");
  std::size_t lowest = 0, highest = 0;
  for (std::size_t p = 1; p < built.size(); ++p) {
    if (TitleHeat(built[p]) < TitleHeat(built[lowest])) lowest = p;
    if (TitleHeat(built[p]) > TitleHeat(built[highest])) highest = p;
  }
  EXPECT_EQ(lowest, 8U);    // 180 degrees
  EXPECT_EQ(highest, 20U);  // 360 degrees
}

TEST(SteppedPath, AGridOpensAsItsPointsInRowMajorOrder) {
  const std::vector<Frame> built = OpenFrames(Shared("mopac22-daily/e_grid/grid_propanol.out"));
  ASSERT_EQ(built.size(), 49U);
  EXPECT_EQ(built[0].title,
            "O4-C3-C2-C1 = 60.00000  H5-O4-C3-C2 = 60.00000  HEAT OF FORMATION = -62.121672 "
            "KCAL/MOL");
  // Row 120 ran backwards while MOPAC computed it; here it runs forwards.
  EXPECT_EQ(built[7].title.substr(0, 49), "O4-C3-C2-C1 = 120.00000  H5-O4-C3-C2 = 60.00000  ");
  EXPECT_EQ(built[8].title.substr(0, 50), "O4-C3-C2-C1 = 120.00000  H5-O4-C3-C2 = 120.00000  ");
  std::size_t lowest = 0, highest = 0;
  for (std::size_t p = 0; p < built.size(); ++p) {
    SCOPED_TRACE("point " + std::to_string(p + 1));
    ASSERT_EQ(built[p].atoms.size(), 12U);
    // Each point's Cartesian atoms show its two dihedrals (printed wrapped into -180...180),
    // to what 6 decimals of the coordinates hold.
    const double first = 60.0 * static_cast<double>(p / 7 + 1);
    const double second = 60.0 * static_cast<double>(p % 7 + 1);
    auto wrapped = [](double d) { return std::remainder(d, 360.0); };
    const Frame& f = built[p];
    EXPECT_NEAR(wrapped(Dihedral(At(f, 3), At(f, 2), At(f, 1), At(f, 0)) - first), 0.0, 1e-3);
    EXPECT_NEAR(wrapped(Dihedral(At(f, 4), At(f, 3), At(f, 2), At(f, 1)) - second), 0.0, 1e-3);
    if (TitleHeat(f) < TitleHeat(built[lowest])) lowest = p;
    if (TitleHeat(f) > TitleHeat(built[highest])) highest = p;
  }
  // Only the 6-decimal heats tell the lowest (180, 420) from (180, 300), 1e-6 higher.
  EXPECT_EQ(lowest, 2U * 7U + 6U);
  EXPECT_DOUBLE_EQ(TitleHeat(built[lowest]), -62.721907);
  EXPECT_EQ(highest, 5U * 7U + 2U);
  EXPECT_DOUBLE_EQ(TitleHeat(built[highest]), -57.858523);
}

TEST(ZMatrix, DummyAtomsPlaceTheOthersAndAreDropped) {
  // A linear H-C-C-H: a dummy above C2 places the H beyond it.
  std::vector<GeometryRow> rows(5);
  const char* const text[] = {
      "  C    0.0 0    0.0 0    0.0 0   0 0 0", "  C    1.2 1    0.0 0    0.0 0   1 0 0",
      " XX    1.0 0   90.0 0    0.0 0   2 1 0", "  H    1.1 1   90.0 0  180.0 0   2 3 1",
      "  H    1.0 1  180.0 0    0.0 0   1 2 3"};
  for (std::size_t i = 0; i < 5; ++i) ASSERT_TRUE(ReadGeometryRow(text[i], rows[i])) << text[i];
  EXPECT_TRUE(rows[3].internal);
  std::string problem;
  const std::vector<CartesianAtom> atoms = CartesianGeometry(rows, problem);
  ASSERT_EQ(problem, "");
  ASSERT_EQ(atoms.size(), 4U);
  EXPECT_EQ(atoms[2].symbol, "H");
  // At right angles to the dummy and opposite atom 1: the C-C line goes on.
  EXPECT_NEAR(atoms[2].x, 2.3, 1e-9);
  EXPECT_NEAR(std::hypot(atoms[2].y, atoms[2].z), 0.0, 1e-9);
  EXPECT_NEAR(atoms[3].x, -1.0, 1e-9);

  rows[3].partners = {2, 5, 1};
  CartesianGeometry(rows, problem);
  EXPECT_EQ(problem, "atom 4 refers to atom 5, which is not placed before it");
  GeometryRow row;
  EXPECT_TRUE(
      ReadGeometryRow("  N(ATOM      1  N   THR A   1)  16.864 +1  14.059 +1   3.442 +1", row));
  EXPECT_EQ(row.symbol, "N");
  EXPECT_FALSE(row.internal);
  EXPECT_DOUBLE_EQ(row.values[2], 3.442);
  for (const char* notARow : {"PM7 STEP=15 POINT=25 AUX", "", "  C  1.0 2.0",
                              " 1,2-Dichloroethane Cl-C-C-Cl torsion from 60 degrees"})
    EXPECT_FALSE(ReadGeometryRow(notARow, row)) << notARow;
}

// A plain scan of a listing: the jobs and the atoms and heat of each job's last coordinate
// block, for comparison with the reader's steps.
struct ScannedJob {
  std::vector<std::string> symbols;
  std::string heat;
};
std::vector<ScannedJob> ScanJobs(const std::string& text) {
  const std::vector<std::string> lines = test::SplitLines(text);
  std::vector<ScannedJob> jobs;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.size() > 20 && l.find("CALCULATION RESULTS") == l.size() - 19) jobs.emplace_back();
    if (jobs.empty()) continue;
    if (l.rfind("          FINAL HEAT OF FORMATION =", 0) == 0) {
      std::string rest = l.substr(l.find('=') + 1);
      rest.erase(0, rest.find_first_not_of(' '));
      jobs.back().heat = rest.substr(0, rest.find(' '));
    }
    const bool today = l == std::string(29, ' ') + "CARTESIAN COORDINATES";
    const bool older = l.rfind("          CARTESIAN COORDINATES", 0) == 0 &&
                       l.find_first_not_of(' ', 31) == std::string::npos;
    if (!today && !older) continue;
    std::size_t r = i + (today ? 2 : 4);
    std::vector<std::string> symbols;
    for (; r < lines.size() && !lines[r].empty() &&
           lines[r].find_first_not_of(' ') != std::string::npos;
         ++r) {
      std::string row = lines[r];
      row.erase(0, row.find_first_not_of(' '));
      row.erase(0, row.find(' '));
      row.erase(0, row.find_first_not_of(' '));
      symbols.push_back(row.substr(0, row.find(' ')));
    }
    if (!symbols.empty()) jobs.back().symbols = symbols;
  }
  return jobs;
}

TEST(ListingStructures, EveryListingOfMopacsTestSuiteOpensOrIsRefusedTruly) {
  const std::filesystem::path suite = Shared("mopac-suite");
  ASSERT_TRUE(std::filesystem::is_directory(suite)) << suite;
  int listings = 0, opened = 0, decks = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(suite)) {
    const std::string path = entry.path().string();
    const std::string ext = entry.path().extension().string();
    if (ext == ".mop") {
      ++decks;
      const StructureText read = Open(path);
      ASSERT_NE(read.outcome, StructureText::Outcome::NotMine) << path;
      if (read.outcome == StructureText::Outcome::Refused) {
        // A deck without atom lines reads its geometry elsewhere or is made of comments.
        const std::string text = test::Slurp(path);
        EXPECT_TRUE(read.text.find("GEO_DAT") == std::string::npos ||
                    text.find("geo_dat") != std::string::npos ||
                    text.find("GEO_DAT") != std::string::npos)
            << path << ": " << read.text;
      }
      continue;
    }
    if (ext != ".out") continue;
    ++listings;
    SCOPED_TRACE(path);
    const std::string text = test::Slurp(path);
    const std::vector<ScannedJob> jobs = ScanJobs(text);
    std::vector<const ScannedJob*> expected;
    for (const ScannedJob& j : jobs) {
      if (j.symbols.empty()) continue;
      if (!expected.empty() && j.symbols != expected.front()->symbols) continue;
      expected.push_back(&j);
    }
    const StructureText read = Open(path);
    if (expected.empty()) {
      ASSERT_EQ(read.outcome, StructureText::Outcome::Refused);
      EXPECT_EQ(text.find("CARTESIAN COORDINATES"), std::string::npos);
      EXPECT_FALSE(read.text.empty());
      continue;
    }
    ASSERT_EQ(read.outcome, StructureText::Outcome::Steps) << read.text;
    ++opened;
    const std::vector<Frame> frames = Frames(read.text);
    ASSERT_EQ(frames.size(), expected.size());
    for (std::size_t s = 0; s < frames.size(); ++s) {
      std::vector<std::string> symbols;
      for (const CartesianAtom& a : frames[s].atoms) symbols.push_back(a.symbol);
      EXPECT_EQ(symbols, expected[s]->symbols);
      if (expected[s]->heat.empty()) {
        EXPECT_FALSE(ReadStepEnergy(frames[s].title).has_value()) << frames[s].title;
      } else {
        EXPECT_DOUBLE_EQ(TitleHeat(frames[s]), ReadLeadingNumber(expected[s]->heat));
      }
    }
    // A job of another molecule is named, never dropped in silence.
    EXPECT_EQ(read.message.empty(),
              jobs.size() == expected.size() ||
                  std::all_of(jobs.begin(), jobs.end(), [&](const ScannedJob& j) {
                    return j.symbols.empty() || j.symbols == expected.front()->symbols;
                  }));
  }
  EXPECT_EQ(listings, 165);
  EXPECT_GE(opened, 130);
  EXPECT_GT(decks, 100);
}

TEST(ListingStructures, AFinalGeometryKeepsEveryPrintedDigitAndItsJobsHeat) {
  const std::vector<Frame> co2 = OpenFrames(Shared("mopac-suite/keywords/PM7.out"));
  ASSERT_EQ(co2.size(), 1U);
  EXPECT_EQ(co2[0].title, "HEAT OF FORMATION = -84.51541 KCAL/MOL");
  ASSERT_EQ(co2[0].atoms.size(), 3U);
  EXPECT_DOUBLE_EQ(co2[0].atoms[1].x, 1.168109);  // the last block, not the input's 1.16

  const std::vector<Frame> carbon = OpenFrames(Shared("mopac-suite/keywords/CHARGE.out"));
  ASSERT_EQ(carbon.size(), 3U);
  EXPECT_EQ(carbon[1].title, "Job 2  HEAT OF FORMATION = 360.45490 KCAL/MOL");

  const StructureText symmetry = Open(Shared("mopac-suite/keywords/SYMMETRY.out"));
  EXPECT_NE(symmetry.message.find("of this listing hold another molecule than the first job's"),
            std::string::npos)
      << symmetry.message;
}

TEST(ListingStructures, ArchivesAndDecksOpenAsTheirGeometry) {
  // The archive of a Cartesian optimisation holds the listing's final geometry.
  const std::vector<Frame> arc = OpenFrames(Shared("mopac22-daily/a_opt/opt_acetaldehyde_p9.arc"));
  const std::vector<Frame> out = OpenFrames(Shared("mopac22-daily/a_opt/opt_acetaldehyde_p9.out"));
  ASSERT_EQ(arc.size(), 1U);
  ASSERT_EQ(out.size(), 1U);
  ASSERT_EQ(arc[0].atoms.size(), 7U);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_NEAR(arc[0].atoms[i].x, out[0].atoms[i].x, 1e-6);
    EXPECT_NEAR(arc[0].atoms[i].z, out[0].atoms[i].z, 1e-6);
  }
  EXPECT_EQ(arc[0].title, "HEAT OF FORMATION = -40.95707 KCAL/MOL");
  // A Z-matrix archive is built; the listing's last block agrees after superposition.
  const std::vector<Frame> zarc = OpenFrames(Shared("mopac22-daily/g_bonds/bonds_propanol.arc"));
  const std::vector<Frame> zout = OpenFrames(Shared("mopac22-daily/g_bonds/bonds_propanol.out"));
  ASSERT_EQ(zarc[0].atoms.size(), 12U);
  const std::vector<V> a = Superposed(zarc[0]), b = Superposed(zout[0]);
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i].x, b[i].x, 2e-6);
    EXPECT_NEAR(a[i].y, b[i].y, 2e-6);
    EXPECT_NEAR(a[i].z, b[i].z, 2e-6);
  }
  // Decks: Cartesian with and without flags, PDB labels, and a Z-matrix.
  EXPECT_EQ(OpenFrames(Shared("mopac-suite/keywords/PM7.mop")).at(0).atoms.size(), 3U);
  const std::vector<Frame> crambin = OpenFrames(Shared("mopac-suite/Crambin_1SCF.mop"));
  ASSERT_EQ(crambin.at(0).atoms.size(), 650U);
  EXPECT_EQ(crambin[0].atoms[0].symbol, "N");
  EXPECT_DOUBLE_EQ(crambin[0].atoms[0].x, 16.864);
  EXPECT_EQ(OpenFrames(Shared("mopac22-daily/e_grid/grid_propanol.mop")).at(0).atoms.size(), 12U);
}

TEST(ListingStructures, FilesWithoutAGeometrySayWhatTheyLack) {
  using test::ScratchDir;
  struct Case {
    std::string path, message;
  };
  const Case cases[] = {
      {Shared("mopac22-daily/d_path/path_dce_step.arc"),
       "This archive of a path holds only the heats of its points, no geometry; open the "
       "listing (.out) to see its points."},
      {Shared("mopac22-daily/e_grid/grid_propanol.arc"),
       "This archive of a grid holds only the heats of its points, no geometry; open the "
       "listing (.out) to see its points."},
      {Shared("mopac-suite/SALT.out"),
       "This MOPAC listing holds no geometry to show: MOPAC printed no CARTESIAN COORDINATES "
       "block in it."},
      {Shared("mopac-suite/history/SALT2.out"),
       "This file is neither an XYZ file nor a MOPAC listing: its first line holds no atom "
       "count, and it has no MOPAC banner, no CALCULATION RESULTS heading and no \"== MOPAC "
       "DONE ==\" line."},
      {Shared("mopac-suite/ADD-H_Bacteriorhodopsin_1AP9.mop"),
       "This deck holds no geometry of its own: it reads it from another file (GEO_DAT)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const StructureText read = Open(c.path);
    EXPECT_EQ(read.outcome, StructureText::Outcome::Refused);
    EXPECT_EQ(read.text, c.message);
  }
  // Another version's listing, and a stepped path whose Z-matrix refers ahead.
  std::string unknown = test::Slurp(Shared("mopac22-daily/d_path/path_dce_step.out"));
  std::string broken = unknown;
  unknown.replace(unknown.find("MOPAC v22.0.6"), 13, "MOPAC2012    ");
  EXPECT_EQ(ReadMopacStructures("x.out", unknown).text.substr(0, 82),
            "This listing was written by a version of MOPAC that QUORVEL cannot read:\nMOPAC2012");
  const std::string row = " Cl     1.77646301 +1  110.2221828 +1    0.0000000 +0     2     1     0";
  ASSERT_NE(broken.find(row), std::string::npos);
  broken.replace(broken.find(row), row.size(),
                 " Cl     1.77646301 +1  110.2221828 +1    0.0000000 +0     5     1     0");
  EXPECT_EQ(ReadMopacStructures("x.out", broken).text,
            "This listing's stepped path cannot be read: in the geometry of point 1, atom 3 "
            "refers to atom 5, which is not placed before it.");
  // An XYZ file is not the MOPAC reader's.
  EXPECT_EQ(ReadMopacStructures("x.xyz", "1\ntitle\nC 0 0 0\n").outcome,
            StructureText::Outcome::NotMine);
}

TEST(OptimisationCycles, EveryCycleOfAnOptimisationAndNoneOfAPath) {
  const std::vector<OptimisationCycle> opt =
      OptimisationCycles(test::Slurp(Shared("mopac22-daily/a_opt/opt_acetaldehyde_p9.out")));
  ASSERT_EQ(opt.size(), 14U);  // one CYCLE line per step of the .aux
  EXPECT_DOUBLE_EQ(opt[0].heat, -32.64060);
  EXPECT_DOUBLE_EQ(opt[1].gradient, 221.612);
  // MOPAC 6/7 glue the heat to its key.
  const std::vector<OptimisationCycle> old = OptimisationCycles(
      " CYCLE:   2 TIME:   0.00 TIME LEFT:   3600.0 GRAD.:     1.746 "
      "HEAT:-29.05212    \n");
  ASSERT_EQ(old.size(), 1U);
  EXPECT_DOUBLE_EQ(old[0].heat, -29.05212);
  // A path's points and a listing of several jobs each optimise apart.
  EXPECT_TRUE(
      OptimisationCycles(test::Slurp(Shared("mopac22-daily/d_path/path_dce_step.out"))).empty());
  EXPECT_TRUE(OptimisationCycles(test::Slurp(Shared("mopac-suite/keywords/CHARGE.out"))).empty());
  EXPECT_EQ(OptimisationCycles(test::Slurp(Shared("mopac-suite/keywords/PM7.out"))).size(), 3U);
}

}  // namespace
}  // namespace quorvel
