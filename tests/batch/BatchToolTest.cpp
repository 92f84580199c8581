// The quorvel-batch binary, run as a user runs it: exit status, exact standard output and
// the messages on standard error.
#include <sys/wait.h>
#include <unistd.h>
#include <QProcess>
#include <QStringList>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BatchRun.h"
#include "common/ChildProcess.h"
#include "common/TempFiles.h"
#include "platform/Files.h"

namespace {

using quorvel::test::RunBatchTool;
using quorvel::test::ToolRun;

std::string Fixture(const char* name) { return quorvel::JoinPath(QUORVEL_TEST_DATA, name); }
std::string Example(const char* name) { return quorvel::JoinPath(QUORVEL_EXAMPLES_DIR, name); }

TEST(BatchInfo, PrintsCountsBondsRangeAndCentre) {
  // Water whose second step has one hydrogen pulled out of bonding distance; all numbers
  // are exact in binary, so the printed text is known to the last digit.
  const ToolRun run = RunBatchTool({"info", Fixture("water_two_steps.xyz")});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "atoms 3\n"
            "steps 2\n"
            "bonds 3\n"
            "range 2.5\n"
            "centre .625 .375 -1\n");
}

TEST(BatchInfo, LoadsExamplesAsTheViewerDoes) {
  struct Case {
    const char* file;
    const char* counts;
  };
  for (const Case& c : {Case{"ethane_rotation.xyz", "atoms 8\nsteps 12\nbonds 84\n"},
                        Case{"caffeine.xyz", "atoms 24\nsteps 1\nbonds 25\n"}}) {
    SCOPED_TRACE(c.file);
    const ToolRun run = RunBatchTool({"info", Example(c.file)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.substr(0, std::string(c.counts).size()), c.counts);
  }
}

TEST(BatchBonds, PrintsOneBasedPairsInBondListOrder) {
  struct Case {
    std::string file, step, out;
  };
  const std::vector<Case> cases = {
      {Fixture("water_two_steps.xyz"), "1", "1 2\n1 3\n"},
      {Fixture("water_two_steps.xyz"), "2", "1 3\n"},
      {Example("ethane_rotation.xyz"), "12", "1 2\n1 3\n1 4\n1 5\n2 6\n2 7\n2 8\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " step " + c.step);
    const ToolRun run = RunBatchTool({"bonds", c.file, c.step});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.out);
  }
}

std::string Daily(const char* name) { return quorvel::JoinPath(QUORVEL_MOPAC22_DAILY_DIR, name); }

TEST(BatchBonds, PrintsTheOrdersMopacGaveWithTheirBonds) {
  // Frame 1 of the IRC: C1-O2 1.2988, O2-H3 0.8544, C1-H4 0.9804 (the block of the point
  // whose geometry the frame is, which agrees to the last digit but one).
  const ToolRun irc = RunBatchTool({"bonds", Daily("b_irc/irc_h2co_bonds.xyz"), "1"});
  EXPECT_EQ(irc.exitCode, 0);
  EXPECT_EQ(irc.err, "");
  EXPECT_EQ(irc.out, "1 2 1.2989\n1 4 .9804\n2 3 .8544\n");
  // A file of two jobs: the optimisation is the last with steps, and --job 2 has none.
  const ToolRun formic = RunBatchTool({"info", Daily("f_force/opt_force_formic.aux")});
  EXPECT_EQ(formic.exitCode, 0);
  EXPECT_EQ(formic.out.substr(0, 17), "atoms 5\nsteps 24\n");
  const ToolRun second =
      RunBatchTool({"info", Daily("f_force/opt_force_formic.aux"), "--job", "2"});
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_EQ(second.err, "This .aux file has no job 2 with geometries to show.\n");
}

TEST(BatchReverse, WritesTheStepsLastFirst) {
  // The second step of the water has one hydrogen pulled away: reversed, it comes first.
  const std::string out = quorvel::JoinPath(QUORVEL_BINARY_DIR, "reversed_water.xyz");
  const ToolRun run = RunBatchTool({"reverse", Fixture("water_two_steps.xyz"), out});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(RunBatchTool({"bonds", out, "1"}).out, "1 3\n");
  EXPECT_EQ(RunBatchTool({"bonds", out, "2"}).out, "1 2\n1 3\n");
  std::remove(out.c_str());
}

TEST(BatchBonds, StepOutsideTheFileIsRefused) {
  for (const char* step : {"0", "3", "-1"}) {
    SCOPED_TRACE(step);
    const ToolRun run = RunBatchTool({"bonds", Fixture("water_two_steps.xyz"), step});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quorvel-batch: step " + std::string(step) +
                           " is out of range; the file has 2 steps (1 to 2)\n");
  }
}

TEST(BatchBonds, StepThatIsNotAWholeNumberIsBadUsage) {
  for (const char* step : {"x", "1.5", "", "2abc"}) {
    SCOPED_TRACE(step);
    const ToolRun run = RunBatchTool({"bonds", Fixture("water_two_steps.xyz"), step});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "quorvel-batch: STEP must be a whole number, not \"" + std::string(step) + "\"\n");
  }
}

TEST(BatchLoad, RefusedFilesGiveTheProgramsMessageAndStatusOne) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::string zero = Fixture("zero_atoms.xyz");
  const std::string missing = Fixture("no_such_file.xyz");
  const std::vector<Case> cases = {
      {{"info", zero}, "File does not contain correct XYZ format.\n"},
      {{"bonds", zero, "1"}, "File does not contain correct XYZ format.\n"},
      {{"info", missing}, "File does not exist\n"},
      {{"bonds", missing, "1"}, "File does not exist\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const ToolRun run = RunBatchTool(c.args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
}

// The tool run with less address space than a (sparse) 64 GB file needs: its status and
// standard error.
ToolRun RunBatchToolWithLittleMemory(const std::vector<std::string>& args) {
  ToolRun run;
  int channel[2];
  if (::pipe(channel) != 0) return run;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(channel[1], STDERR_FILENO);
    ::close(channel[0]);
    ::close(channel[1]);
    std::vector<char*> argv{const_cast<char*>(QUORVEL_BATCH_EXE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (quorvel::test::LimitAddressSpaceGrowth(std::size_t{256} << 20))
      ::execv(QUORVEL_BATCH_EXE, argv.data());
    ::_exit(127);
  }
  ::close(channel[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0)
    run.err.append(buffer, static_cast<std::size_t>(n));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

TEST(BatchLoad, AFileBeyondTheMemoryGivesTheLoadsMemoryMessage) {
  quorvel::test::TempDir dir;
  const std::string path = dir.Write("sparse.xyz", "2\nt\nC 0 0 0\nH 1 0 0\n");
  ASSERT_EQ(::truncate(path.c_str(), off_t{64} << 30), 0);
  const ToolRun run = RunBatchToolWithLittleMemory({"info", path});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.err, "There is not enough memory to load \"" + path + "\".\n");
}

TEST(BatchLoad, MessagesDuringALoadThatSucceedsGoToStandardError) {
  // A later step with another atom count: the steps before it stay loaded.
  // The command gives its result and exits with 1: the file was read only in part.
  ToolRun run = RunBatchTool({"info", Fixture("count_changes.xyz")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "QUORVEL requires that all steps within the input file contain the same number of "
            "atoms. The file you are attempting to read does not conform to this requirement: "
            "step 3 has 3 atoms where the steps before it have 2. Therefore only 2 steps have "
            "been read in.\n");
  // Two atoms .95 apart: the range leaves room for their discs.
  EXPECT_EQ(run.out, "atoms 2\nsteps 2\nbonds 2\nrange 1.129167\ncentre .475 0 0\n");
  run = RunBatchTool({"bonds", Fixture("count_changes.xyz"), "2"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "1 2\n");

  // An empty x field: reported, read as 0, and the numbers after it move up a field.
  run = RunBatchTool({"info", Fixture("empty_field.xyz")});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err,
            "problem with file: 1 field could not be read and was taken as 0. It is the x field "
            "of atom 1 in step 1 (line 3), which is empty.\n");
  EXPECT_EQ(run.out, "atoms 2\nsteps 1\nbonds 0\nrange 2\ncentre 0 .5 1\n");
}

TEST(BatchUsage, BadCommandLinesPrintUsageAndGiveStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string firstLine;  // the first line on standard error
  };
  const std::string file = Fixture("water_two_steps.xyz");
  const std::vector<Case> cases = {
      {{}, "usage: quorvel-batch COMMAND [ARGUMENTS]"},
      {{"--help"}, "usage: quorvel-batch COMMAND [ARGUMENTS]"},
      {{"frobnicate", file}, "quorvel-batch: unknown command \"frobnicate\""},
      {{"info"}, "quorvel-batch: wrong number of arguments for info"},
      {{"info", file, file}, "quorvel-batch: wrong number of arguments for info"},
      {{"bonds", file}, "quorvel-batch: wrong number of arguments for bonds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstLine);
    const ToolRun run = RunBatchTool(c.args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstLine);
  }
  // The full usage text names every command with its arguments.
  const ToolRun help = RunBatchTool({"--help"});
  EXPECT_NE(help.err.find("\n  info FILE "), std::string::npos) << help.err;
  EXPECT_NE(help.err.find("\n  bonds FILE STEP "), std::string::npos) << help.err;
  // A wrong count names the command's own arguments.
  EXPECT_NE(RunBatchTool({"bonds", file}).err.find("usage: quorvel-batch bonds FILE STEP\n"),
            std::string::npos);
}

}  // namespace
