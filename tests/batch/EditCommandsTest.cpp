// quorvel-batch align, insert and remove: what they write, and how they refuse.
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

// A title with `energy` in characters 26 onwards.
std::string Titled(std::string label, const std::string& energy) {
  label.resize(25, ' ');
  return label + energy;
}

// Hydrogen at x = -1, 1 and 3 (the box is centred on x = 1), titles carrying energies.
const std::string kThreeSteps = "1\r\n" + Titled("first", "-10.0") + "\r\nH -1 0 0\r\n" + "1\r\n" +
                                Titled("second", "-20.0") + "\r\nH 1 0 0\r\n" +
                                "1\r\nthird\r\nH 3 0 0\r\n";

TEST(BatchEditCommands, InsertWritesTheInterpolatedSequence) {
  TempDir dir;
  const std::string in = dir.Write("in.xyz", kThreeSteps);
  const std::string out = JoinPath(dir.Path(), "out.xyz");
  const BatchRun run = Batch({"insert", in, "1", "1", out});
  EXPECT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(run.out, "steps 4\n");
  EXPECT_EQ(ReadWholeFile(out).bytes, " 1 \r\n" + Titled("first", "-10.0") + "\r\n" +
                                          "H             -2             0             0 \r\n"
                                          " 1 \r\n" +
                                          Titled("first", "       -15.00000 KCAL (interpolated)") +
                                          "\r\n" +
                                          "H             -1             0             0 \r\n"
                                          " 1 \r\n" +
                                          Titled("second", "-20.0") + "\r\n" +
                                          "H              0             0             0 \r\n"
                                          " 1 \r\nthird\r\n"
                                          "H              2             0             0 \r\n");
}

TEST(BatchEditCommands, AStepInsertedNextToAnInsertedOneReadsItsEnergyBack) {
  // The kept start of these titles holds a key ("energy=") or a prefix ("Frequency of
  // vibration = ") that the energy reader used to take before the inserted energy.
  for (const char* name : {"inserted_energy_key.xyz", "inserted_vib_title.xyz"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    const std::string in = std::string(QUORVEL_TEST_DATA "/") + name;
    const std::string once = JoinPath(dir.Path(), "once.xyz");
    const std::string twice = JoinPath(dir.Path(), "twice.xyz");
    ASSERT_EQ(Batch({"insert", in, "1", "1", once}).status, kExitOk);
    ASSERT_EQ(Batch({"insert", once, "1", "1", twice}).status, kExitOk);
    // Between -18.2 and the inserted -18.1: -18.15.
    const std::string text = ReadWholeFile(twice).bytes;
    EXPECT_NE(text.find("       -18.15000 KCAL (interpolated)\r\n"), std::string::npos) << text;
  }
}

TEST(BatchEditCommands, RemoveLeavesTheOtherSteps) {
  TempDir dir;
  const std::string in = dir.Write("in.xyz", kThreeSteps);
  const BatchRun run = Batch({"remove", in, "1", "2", in});  // OUT may be the input itself
  EXPECT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(run.out, "steps 1\n");
  EXPECT_EQ(ReadWholeFile(in).bytes,
            " 1 \r\nthird\r\nH              2             0             0 \r\n");
}

TEST(BatchEditCommands, AlignPutsBOnThePositiveZAxis) {
  TempDir dir;
  const std::string in = dir.Write("in.xyz", "2\r\nt\r\nC 1 1 1\r\nO 1 3 1\r\n");
  const std::string out = JoinPath(dir.Path(), "out.xyz");
  const BatchRun run = Batch({"align", in, "1", "2", out});
  EXPECT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(ReadWholeFile(out).bytes,
            " 2 \r\nt\r\n"
            "C              0             0             0 \r\n"
            "O              0             0             2 \r\n");
}

TEST(BatchEditCommands, RefusalsAndBadArguments) {
  TempDir dir;
  const std::string in = dir.Write("in.xyz", kThreeSteps);
  const std::string same = dir.Write("same.xyz", "2\r\nt\r\nC 1 1 0\r\nO 1 1 0\r\n");
  const std::string out = JoinPath(dir.Path(), "out.xyz");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"insert", in, "3", "1", out},
       kExitRejected,
       "Insertion is not possible past final point\n"},
      {{"insert", in, "4", "1", out},
       kExitRejected,
       "quorvel-batch: step 4 is out of range; the file has 3 steps (1 to 3)\n"},
      {{"insert", in, "1", "0", out}, kExitUsage, "quorvel-batch: N must be 1 or more, not 0\n"},
      {{"insert", in, "1", "2.5", out},
       kExitUsage,
       "quorvel-batch: N must be a whole number, not \"2.5\"\n"},
      {{"remove", in, "2", "2", out},
       kExitRejected,
       "There are not enough steps to delete 2 steps.\n"},
      {{"align", same, "1", "2", out},
       kExitRejected,
       "QUORVEL has trapped a divide by zero error. It is unable to complete this operation.\n"},
      {{"align", in, "1", "2", out},
       kExitRejected,
       "quorvel-batch: atom 2 is out of range; the file has 1 atom (1 to 1)\n"},
  };
  for (const Case& c : cases) {
    const BatchRun run = Batch(c.args);
    EXPECT_EQ(run.status, c.status) << c.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(FileExists(out)) << c.err;
  }
}

}  // namespace
}  // namespace quorvel
