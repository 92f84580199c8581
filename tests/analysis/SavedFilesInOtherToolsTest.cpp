// Saved sequences read back by Open Babel and by ASE, the tools chemists use beside the
// program: the same steps, symbols and coordinates. Both are installed by scripts/setup.sh;
// the test fails when either is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "EditingTestSupport.h"
#include "analysis/SaveXyz.h"
#include "raytrace/RunProgram.h"
#include "viewer/ViewTransform.h"

namespace quorvel {
namespace {

using test::ReadText;
using test::Session;

constexpr const char* kObabel = "/usr/bin/obabel";
// Debian's own interpreter, the one python3-ase installs for.
constexpr const char* kPython = "/usr/bin/python3";

// Prints every frame as the count, then per atom the symbol, x, y, z and the charge (0 when
// ASE has none), with nine significant digits.
constexpr const char* kAseReader = R"(import sys
import ase.io
for atoms in ase.io.read(sys.argv[1], index=':'):
    charges = [0.0] * len(atoms)
    if atoms.calc is not None and 'charges' in atoms.calc.results:
        charges = atoms.calc.results['charges']
    elif 'initial_charges' in atoms.arrays:
        charges = atoms.arrays['initial_charges']
    print(len(atoms))
    for s, p, q in zip(atoms.get_chemical_symbols(), atoms.positions, charges):
        print(s, '%.9g %.9g %.9g %.9g' % (p[0], p[1], p[2], q))
)";

struct ReadAtom {
  std::string symbol;
  double x = 0, y = 0, z = 0, charge = 0;
};
using Frames = std::vector<std::vector<ReadAtom>>;

// Frames in the form both readers print: a count line, an optional title line (Open Babel
// writes one), then one "symbol x y z [charge]" line per atom.
Frames ParseFrames(const std::string& text, bool titled) {
  Frames frames;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \r") == std::string::npos) continue;
    const int count = std::stoi(line);
    if (titled) std::getline(in, line);
    std::vector<ReadAtom> atoms;
    for (int a = 0; a < count && std::getline(in, line); ++a) {
      std::istringstream fields(line);
      ReadAtom atom;
      fields >> atom.symbol >> atom.x >> atom.y >> atom.z;
      if (!(fields >> atom.charge)) atom.charge = 0;
      atoms.push_back(atom);
    }
    frames.push_back(atoms);
  }
  return frames;
}

// What the program itself reads from the saved file, to compare the others against.
Frames ProgramFrames(const StructureModel& m) {
  Frames frames(static_cast<std::size_t>(m.StepCount));
  for (std::int32_t s = 0; s < m.StepCount; ++s)
    for (std::int32_t a = 0; a < m.AtomCount; ++a) {
      const std::size_t i = m.Index(a, s);
      frames[static_cast<std::size_t>(s)].push_back(
          {m.SymbolText(a, s), m.FileX[i], m.FileY[i], m.FileZ[i], m.AtomCharge[i]});
    }
  return frames;
}

void ExpectSameFrames(const Frames& read, const Frames& expected, double tolerance, bool charges) {
  ASSERT_EQ(read.size(), expected.size());
  for (std::size_t s = 0; s < read.size(); ++s) {
    ASSERT_EQ(read[s].size(), expected[s].size()) << "step " << s + 1;
    for (std::size_t a = 0; a < read[s].size(); ++a) {
      SCOPED_TRACE("step " + std::to_string(s + 1) + ", atom " + std::to_string(a + 1));
      const ReadAtom& r = read[s][a];
      const ReadAtom& e = expected[s][a];
      EXPECT_EQ(r.symbol, e.symbol);
      EXPECT_NEAR(r.x, e.x, tolerance * std::max(1.0, std::fabs(e.x)));
      EXPECT_NEAR(r.y, e.y, tolerance * std::max(1.0, std::fabs(e.y)));
      EXPECT_NEAR(r.z, e.z, tolerance * std::max(1.0, std::fabs(e.z)));
      if (charges) {
        EXPECT_NEAR(r.charge, e.charge, tolerance);
      }
    }
  }
}

TEST(SavedFilesInOtherTools, OpenBabelAndAseReadWhatWasSaved) {
  ASSERT_TRUE(test::IsExecutable(kObabel))
      << "Open Babel is missing: scripts/setup.sh installs the package openbabel";
  const test::RunResult ase = test::RunProgram(kPython, {"-c", "import ase.io"}, ".");
  ASSERT_TRUE(ase.started && ase.exitCode == 0)
      << "ASE is missing: scripts/setup.sh installs the package python3-ase\n"
      << ase.output;

  const std::string tools = QUORVEL_TOOLS_DIR;
  struct Case {
    std::string file;
    bool aseCharges;  // the saved title names the charge column, so ASE reads the charges
  } cases[] = {
      {tools + "/cu55.xyz", false},
      {tools + "/feco5_xtbopt.log", false},
      {tools + "/methanol_numbers.xyz", false},
      {tools + "/co_forces.extxyz", false},
      {tools + "/nacl_charges.extxyz", true},
      // A converted reaction path: plain titles and a charge column.
      {std::string(QUORVEL_EXAMPLES_DIR) + "/ethane_rotation.xyz", false},
  };
  for (const Case& c : cases) {
    const std::string& file = c.file;
    SCOPED_TRACE(file);
    Session s(ReadText(file), "input.xyz");
    RotateView(s.app.model, Axis::Z, 30.0F);  // saved as it is on screen
    const std::string saved = JoinPath(s.dir.Path(), "saved.xyz");
    s.dialogs.promptAnswers = {saved};
    SaveXyzAs(s.context);
    ASSERT_TRUE(s.dialogs.messages.empty());
    Session again(ReadText(saved), "again.xyz");
    const Frames expected = ProgramFrames(again.Model());
    ASSERT_FALSE(expected.empty());

    // Open Babel writes coordinates with five decimals.
    const std::string back = JoinPath(s.dir.Path(), "obabel.xyz");
    const test::RunResult obabel =
        test::RunProgram(kObabel, {"-ixyz", saved, "-oxyz", "-O", back}, s.dir.Path());
    ASSERT_EQ(obabel.exitCode, 0) << obabel.output;
    ExpectSameFrames(ParseFrames(ReadText(back), true), expected, 1e-5, false);

    const std::string script = s.dir.Write("read.py", kAseReader);
    const test::RunResult read = test::RunProgram(kPython, {script, saved}, s.dir.Path());
    ASSERT_EQ(read.exitCode, 0) << read.output;
    ExpectSameFrames(ParseFrames(read.output, false), expected, 1e-6, c.aseCharges);
    if (c.aseCharges) {
      EXPECT_TRUE(again.Model().ChargeFieldsRead);
    }
  }
}

}  // namespace
}  // namespace quorvel
