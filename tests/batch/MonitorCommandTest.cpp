// quorvel-batch monitor: the table it writes for two, three or four atoms, and how it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BatchRun.h"
#include "batch/BatchCommands.h"
#include "model/LoadTestSupport.h"
#include "platform/Files.h"

namespace quorvel {
namespace {

using test::Batch;
using test::BatchRun;
using test::TempDir;

// Two steps of a chain H1 .. C2 - O3 - C4: right angles at C2 and O3 in step 1; in step 2
// atom 1 lies on the 2-3 axis, so the dihedral 1-2-3-4 is "Linear" there. The box centre
// is (0.5, 0.5, -0.75), so the centred coordinates stay exact.
constexpr const char* kChain =
    "4\r\nFINAL HEAT OF FORMATION =       -12.34567 KCAL\r\n"
    "H 1 1 0 -0.25\r\nC 0 0 0 0.1\r\nO 0 0 -1.5 0\r\nC 0 1 -1.5 1.5\r\n"
    "4\r\nno energy\r\n"
    "H 0 0 1 0\r\nC 0 0 0 0\r\nO 0 0 -1.5 0\r\nC 0 1 -1.5 0\r\n";

TEST(BatchMonitor, WritesTheThreeAtomTable) {
  TempDir dir;
  const std::string in = dir.Write("chain.xyz", kChain);
  const std::string out = JoinPath(dir.Path(), "chain.mon");
  const BatchRun run = Batch({"monitor", in, "1", "2", "3", out});
  EXPECT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "All finished. " + out + " created.\n");
  EXPECT_EQ(ReadWholeFile(out).bytes,
            "At1 = H 1   At2 = C 2   At3 = O 3 \r\n"
            "Step No. At1-At2 At2-At3 At1-At2-At3 Energy Ch.(At1) Ch.(At2) Ch.(At3)\r\n"
            "1        1.414   1.500   90.000      -12.346         -.250    .100     .000     \r\n"
            "2        1.000   1.500   180.000     Not available   .000     .000     .000     \r\n");
}

TEST(BatchMonitor, TwoAtomsGiveTheDistanceAlone) {
  TempDir dir;
  const std::string in = dir.Write("chain.xyz", kChain);
  const std::string out = JoinPath(dir.Path(), "chain.mon");
  const BatchRun run = Batch({"monitor", in, "2", "1", out});
  EXPECT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(ReadWholeFile(out).bytes,
            "At1 = C 2   At2 = H 1 \r\n"
            "Step No. At1-At2 Energy Ch.(At1) Ch.(At2)\r\n"
            "1        1.414   -12.346         .100     -.250    \r\n"
            "2        1.000   Not available   .000     .000     \r\n");
}

TEST(BatchMonitor, FourAtomsGiveTheDihedralColumn) {
  TempDir dir;
  const std::string in = dir.Write("chain.xyz", kChain);
  const std::string out = JoinPath(dir.Path(), "chain.mon");
  dir.Write("chain.mon", "an older table\r\n");
  const BatchRun run = Batch({"monitor", in, "1", "2", "3", "4", out});
  EXPECT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(ReadWholeFile(out).bytes,
            "At1 = H 1   At2 = C 2   At3 = O 3   At4 = C 4 \r\n"
            "Step No. At1-At2 At2-At3 At3-At4 At1-At2-At3 At2-At3-At4 At1-At2-At3-At4 Energy "
            "Ch.(At1) Ch.(At2) Ch.(At3) Ch.(At4)\r\n"
            "1        1.414   1.500   1.000   90.000      90.000      -45.000         -12.346    "
            "     -.250    .100     .000     1.500    \r\n"
            "2        1.000   1.500   1.000   180.000     90.000      Linear          Not "
            "available   .000     .000     .000     .000     \r\n");
}

TEST(BatchMonitor, RefusesBadAtomsAndUnwritableOutput) {
  TempDir dir;
  const std::string in = dir.Write("chain.xyz", kChain);
  const std::string out = JoinPath(dir.Path(), "chain.mon");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const std::string missingDir = JoinPath(dir.Path(), "no/such.mon");
  const Case cases[] = {
      {{"monitor", in, "1", "two", "3", out},
       kExitUsage,
       "quorvel-batch: atom numbers must be whole numbers, not \"two\"\n"},
      {{"monitor", in, "1", "2", "1", out},
       kExitUsage,
       "quorvel-batch: atom 1 is named twice; the monitor needs different atoms\n"},
      {{"monitor", in, "1", "2", "5", out},
       kExitRejected,
       "quorvel-batch: atom 5 is out of range; the file has 4 atoms (1 to 4)\n"},
      {{"monitor", in, "0", "2", "3", out},
       kExitRejected,
       "quorvel-batch: atom 0 is out of range; the file has 4 atoms (1 to 4)\n"},
      {{"monitor", JoinPath(dir.Path(), "none.xyz"), "1", "2", "3", out},
       kExitRejected,
       "File does not exist\n"},
      {{"monitor", in, "1", "2", "3", missingDir},
       kExitRejected,
       "The monitor file \"" + missingDir +
           "\" cannot be written: its directory does not exist.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const BatchRun run = Batch(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    EXPECT_FALSE(FileExists(out));
  }
}

}  // namespace
}  // namespace quorvel
