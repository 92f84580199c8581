// quorvel-batch pov: the scene of one step of a file as loaded.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch/BatchCommands.h"
#include "raytrace/GoFixture.h"

namespace quorvel {
namespace {

struct PovRun {
  int exitCode = -1;
  std::string out, err;
};

PovRun Pov(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"pov"};
  all.insert(all.end(), args.begin(), args.end());
  std::ostringstream out, err;
  PovRun run;
  run.exitCode = RunBatch(all, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

const std::string kTwoAtoms = JoinPath(QUORVEL_TEST_DATA, "two_atoms.xyz");

class PovBatchCommand : public test::GoFixture {};

TEST_F(PovBatchCommand, WritesTheSceneOfTheLoadedStep) {
  // Two unrecognised atoms 5 apart: centred at -2.5 and +2.5, R = 5, so the drawing area's
  // edge is at -3 and the scene scale 5/6; VDW radius .5 x 5/6; colour (100, 50, 255).
  const std::string out = Scene("pair.pov");
  const PovRun run = Pov({kTwoAtoms, "1", out, "--atoms", "4", "--surface", "2"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  const std::string sphere =
      "          pigment {color rgb < .392156862745098 ,  .196078431372549 , "
      " 1 >}       //<0-1,red, 0-1 green, 0-1 blue>\r\n"
      "          finish {Dull}\r\n"
      "       }\r\n";
  EXPECT_EQ(test::ReadText(out),
            "#include \"colors.inc\"    // The include files contain\r\n"
            "#include \"shapes.inc\"    // pre-defined scene elements\r\n"
            "#include \"textures.inc\"\r\n"
            "camera {\r\n"
            "        location  <0, 0,  16 >\r\n"
            "        right <-4/3, 0, 0>\r\n"
            "        direction <0, 0,  2 >\r\n"
            "        look_at   <0, 0,  -2>\r\n"
            "       }\r\n"
            "light_source { < 8 ,  16 ,  32 > color White}\r\n"
            "light_source { <0, 0,  16 > color Gray}\r\n"
            "sphere {\r\n"
            "<-2.08333333333333 ,  0 ,  0 >,  .416666666666667    //<,x,y,z>, radius\r\n" +
                sphere +
                "sphere {\r\n"
                "< 2.08333333333333 ,  0 ,  0 >,  .416666666666667    //<,x,y,z>, radius\r\n" +
                sphere);
}

TEST_F(PovBatchCommand, EveryOptionReachesTheScene) {
  const std::string out = Scene("all.pov");
  const PovRun run = Pov({kTwoAtoms, "1", out, "--perspective", "1", "--floor", "--sky",
                          "--surface", "6", "--bonds", "3", "--atoms", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string text = test::ReadText(out);
  for (const char* line :
       {"        location  <0, 0,  8 >\r\n",
        "plane {<0,1,0>,-5 pigment {checker color White color Red}}\r\n",
        "plane {<0,1,0>, 8  pigment {Bright_Blue_Sky}}\r\n", "texture {Glass3}\r\n",
        // Very small: .5 x 5/6 x .1
        "<-2.08333333333333 ,  0 ,  0 >,  4.16666666666667E-02    //"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(PovBatchCommand, BadArgumentsAndFiles) {
  const std::string out = Scene("bad.pov");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string err;  // the start of standard error
  };
  const Case cases[] = {
      {{kTwoAtoms, "one", out}, kExitUsage, "quorvel-batch: STEP must be a whole number"},
      {{kTwoAtoms, "2", out},
       kExitRejected,
       "quorvel-batch: step 2 is out of range; the file has 1 step (1 to 1)\n"},
      {{kTwoAtoms, "0", out}, kExitRejected, "quorvel-batch: step 0 is out of range"},
      {{kTwoAtoms, "1", out, "--surface", "7"},
       kExitUsage,
       "quorvel-batch: --surface takes a number from 1 to 6\n"},
      {{kTwoAtoms, "1", out, "--atoms"},
       kExitUsage,
       "quorvel-batch: --atoms takes a number from 1 to 4\n"},
      {{kTwoAtoms, "1", out, "--perspective", "1.5"},
       kExitUsage,
       "quorvel-batch: --perspective takes a number from 1 to 3\n"},
      {{kTwoAtoms, "1", out, "--glass"},
       kExitUsage,
       "quorvel-batch: unknown option \"--glass\" for pov\n"},
      {{Scene("missing.xyz"), "1", out}, kExitRejected, "File does not exist\n"},
      {{kTwoAtoms, "1", JoinPath(root, "no dir/x.pov")},
       kExitRejected,
       "quorvel-batch: The scene file \"" + JoinPath(root, "no dir/x.pov") +
           "\" cannot be written: its directory does not exist.\n"},
  };
  for (const Case& c : cases) {
    const PovRun run = Pov(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args[1];
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << c.args[1];
  }
  EXPECT_FALSE(FileExists(out));
}

}  // namespace
}  // namespace quorvel
