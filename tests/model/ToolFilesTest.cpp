// Files written by the tools chemists use beside MOPAC (Open Babel, ASE, xtb), as they wrote
// them; tests/data/tools/make_files.sh remakes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoadTestSupport.h"
#include "model/ElementData.h"
#include "model/ElementTable.h"

namespace quorvel {
namespace {

using testing::LoadRun;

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

}  // namespace
}  // namespace quorvel
