// Files written by the tools chemists use beside MOPAC (Open Babel, ASE, xtb), as they wrote
// them; tests/data/tools/make_files.sh remakes them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LoadTestSupport.h"
#include "model/ComputeBonds.h"
#include "model/ElementData.h"
#include "model/ElementTable.h"

namespace quorvel {
namespace {

using test::LoadRun;

std::string ToolFile(const char* name) { return std::string(QUORVEL_TOOLS_DIR) + "/" + name; }

TEST(ToolFiles, CopperClusterBondsEveryNeighbourPair) {
  // An fcc cluster of 55 atoms whose neighbours are 2.553 A apart (ASE's Octahedron): 216
  // neighbour pairs, each shorter than twice copper's covalent radius of 1.32 A.
  LoadRun run(ToolFile("cu55.xyz"));
  run.Run();
  ASSERT_TRUE(run.loaded);
  const StructureModel& m = run.Model();
  EXPECT_EQ(m.AtomCount, 55);
  EXPECT_EQ(m.BondCount(0), 216);
  EXPECT_EQ(m.AtomColour(0, 0), ElementByNumber(29).colour);
  EXPECT_TRUE(run.dialogs.Texts().empty());
}

TEST(ToolFiles, AnIcosahedralCopperClusterBondsItsSurfaceNeighboursToo) {
  // ASE's Icosahedron('Cu', 3): 234 neighbour pairs, 2.553 A (radial) and 2.684 A (on the
  // surface), the next neighbours 3.70 A away. The plain sum of copper's covalent radii,
  // 2.64 A, kept only the 84 radial ones; Open Babel, which caps each atom's bonds, finds
  // 158. The sum plus 0.45 A takes every neighbour pair and no next neighbour.
  LoadRun run(std::string(QUORVEL_TEST_DATA) + "/cu55_icosahedron.xyz");
  run.Run();
  ASSERT_TRUE(run.loaded);
  const StructureModel& m = run.Model();
  ASSERT_EQ(m.AtomCount, 55);
  EXPECT_EQ(m.BondCount(0), 234);
  for (const BondPair& bond : m.Bonds.List(0)) {
    const std::size_t a = m.Index(bond.first, 0), b = m.Index(bond.second, 0);
    const double d =
        std::hypot(m.FileX[a] - m.FileX[b], m.FileY[a] - m.FileY[b], m.FileZ[a] - m.FileZ[b]);
    EXPECT_LT(d, 2.7);
  }
  // The viewer's own elements keep the plain rule: two carbons 1.93 A apart stay apart.
  EXPECT_EQ(PairBondLimit(LookupElement("C"), LookupElement("C")), BondLimit(1.6F, 1.6F));
  EXPECT_EQ(PairBondLimit(LookupElement("Cu"), LookupElement("C")),
            BondLimit(ElementAt(LookupElement("Cu")).radius, 1.6F));
  EXPECT_FLOAT_EQ(
      PairBondLimit(LookupElement("Cu"), LookupElement("Zn")),
      BondLimit(ElementAt(LookupElement("Cu")).radius, ElementAt(LookupElement("Zn")).radius) +
          0.45F);
}

TEST(ToolFiles, IronPentacarbonylFromAnXtbOptimisation) {
  // xtbopt.log: one step per optimisation cycle. Fe-C about 1.8 A, C-O about 1.15 A.
  LoadRun run(ToolFile("feco5_xtbopt.log"));
  run.Run();
  ASSERT_TRUE(run.loaded);
  const StructureModel& m = run.Model();
  EXPECT_EQ(m.AtomCount, 11);
  ASSERT_GE(m.StepCount, 2);
  EXPECT_EQ(m.StepTitle[0].rfind(" energy:", 0), 0U) << m.StepTitle[0];
  for (std::int32_t s = 0; s < m.StepCount; ++s) {
    ASSERT_EQ(m.BondCount(s), 10) << "step " << s + 1;
    for (const BondPair& bond : m.Bonds.List(s)) {
      // Five Fe-C bonds from the iron (atom 1) and five C-O bonds.
      if (bond.first == 0)
        EXPECT_EQ(m.SymbolText(bond.second, s), "C");
      else
        EXPECT_EQ(m.SymbolText(bond.first, s) + m.SymbolText(bond.second, s), "CO");
    }
  }
  EXPECT_EQ(m.AtomRadius(0, 0), ElementByNumber(26).covalentRadius * 5.0F / 3.0F);
  EXPECT_TRUE(run.dialogs.Texts().empty());
}

TEST(ToolFiles, AtomicNumbersReadAsTheirElements) {
  LoadRun run(ToolFile("methanol_numbers.xyz"));
  run.Run();
  ASSERT_TRUE(run.loaded);
  const StructureModel& m = run.Model();
  std::vector<std::string> symbols;
  for (std::int32_t a = 0; a < m.AtomCount; ++a) symbols.push_back(m.SymbolText(a, 0));
  EXPECT_EQ(symbols, (std::vector<std::string>{"C", "O", "H", "H", "H", "H"}));
  EXPECT_EQ(m.AtomColour(1, 0), MakeColour(240, 0, 0));
  EXPECT_EQ(m.BondCount(0), 5);  // C-O, three C-H and O-H
}

TEST(ToolFiles, MoleculesOfDifferentSizesInOneFile) {
  // Open Babel's output of two waters and a methane: the count changes at step 3.
  LoadRun run(ToolFile("mixed_counts.xyz"));
  run.Run();
  ASSERT_TRUE(run.loaded);
  EXPECT_EQ(run.Model().StepCount, 2);
  EXPECT_TRUE(run.Model().ReadInPart);
  EXPECT_EQ(run.dialogs.Texts(),
            std::vector<std::string>{
                "QUORVEL requires that all steps within the input file contain the same number "
                "of atoms. The file you are attempting to read does not conform to this "
                "requirement: step 3 has 5 atoms where the steps before it have 3. Therefore "
                "only 2 steps have been read in."});
}

TEST(ToolFiles, ExtendedXyzTakesTheColumnsItsTitleNames) {
  // ASE's frames with tags and forces: the fifth column is a tag, not a charge.
  LoadRun co(ToolFile("co_forces.extxyz"));
  co.Run();
  ASSERT_TRUE(co.loaded);
  const StructureModel& m = co.Model();
  ASSERT_EQ(m.StepCount, 2);
  EXPECT_EQ(m.SymbolText(0, 0) + m.SymbolText(1, 0), "CO");
  EXPECT_EQ(m.FileX[m.Index(1, 0)], 1.128F);
  EXPECT_EQ(m.FileX[m.Index(1, 1)], 1.2F);
  EXPECT_EQ(m.FileY[m.Index(1, 1)], 0.0F);
  for (const float q : m.AtomCharge) EXPECT_EQ(q, 0.0F);
  EXPECT_FALSE(m.ChargeFieldsRead);
  EXPECT_EQ(m.BondCount(0), 1);
  EXPECT_TRUE(co.dialogs.Texts().empty());

  // Rock salt with momenta before the charge column.
  LoadRun nacl(ToolFile("nacl_charges.extxyz"));
  nacl.Run();
  ASSERT_TRUE(nacl.loaded);
  const StructureModel& n = nacl.Model();
  ASSERT_EQ(n.StepCount, 2);
  EXPECT_EQ(n.SymbolText(0, 0) + n.SymbolText(1, 0), "NaCl");
  EXPECT_EQ(n.AtomCharge[n.Index(0, 0)], 0.9F);
  EXPECT_EQ(n.AtomCharge[n.Index(1, 1)], -0.9F);
  EXPECT_EQ(n.FileX[n.Index(1, 1)], 2.87F);
  EXPECT_EQ(n.FileY[n.Index(1, 1)], 0.0F) << "the momentum column is not y";
  EXPECT_TRUE(n.ChargeFieldsRead);
  EXPECT_EQ(n.StepTitle[0].rfind("Lattice=\"0.0 2.82 2.82", 0), 0U) << "the title as read";
  EXPECT_TRUE(nacl.dialogs.Texts().empty());
}

TEST(ToolFiles, ExtendedLinesShortOfTheirColumnsAreReported) {
  test::TempDir dir;
  const std::string title = "Properties=species:S:1:pos:R:3:charges:R:1";
  const std::string text = "2\n" + title + "\nC 0 0 1 .5\nO 0 0\n" +  // z and charge missing
                           "2\nplain step\nC 0 0 0 .25\nO 0 0 1.2 -.25\n";
  LoadRun run(dir.Write("short.extxyz", text));
  run.Run();
  ASSERT_TRUE(run.loaded);
  const StructureModel& m = run.Model();
  EXPECT_EQ(run.dialogs.Texts(),
            std::vector<std::string>{"problem with file: 2 fields could not be read and were "
                                     "taken as 0. The first is the z field of atom 2 in step 1 "
                                     "(line 4), which is empty."});
  EXPECT_EQ(m.AtomCharge[m.Index(0, 0)], 0.5F);
  // A step without Properties= is read by the plain rules, charge column and all.
  EXPECT_EQ(m.AtomCharge[m.Index(1, 1)], -0.25F);
  EXPECT_EQ(m.FileZ[m.Index(1, 1)], 1.2F);
}

}  // namespace
}  // namespace quorvel
