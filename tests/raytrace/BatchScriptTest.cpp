// The batch scripts as the shell runs them: quoting of awkward paths, and real runs of
// POV-Ray and ffmpeg.
#include "raytrace/BatchScript.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "raytrace/GoFixture.h"
#include "raytrace/RunProgram.h"
#include "raytrace/TgaImage.h"

namespace quorvel {
namespace {

using test::FilesIn;
using test::ReadText;

TEST(ShellQuote, QuotesEverythingTheShellWouldRead) {
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/bin/povray", "/usr/bin/povray"},
      {"+W160", "+W160"},
      {"-I/home/u/mol.pov", "-I/home/u/mol.pov"},
      {"", "''"},
      {"a b", "'a b'"},
      {"it's", "'it'\\''s'"},
      {"$HOME", "'$HOME'"},
      {"`date`", "'`date`'"},
      {"a\\b", "'a\\b'"},
      {"*.pov", "'*.pov'"},
      {"x;rm -rf y", "'x;rm -rf y'"},
      {"line\nbreak", "'line\nbreak'"},
  };
  for (const auto& [word, quoted] : cases) EXPECT_EQ(ShellQuote(word), quoted) << word;
}

// Stand-ins for POV-Ray and ffmpeg that log their name and every argument they were given.
constexpr const char* kStub =
    "#!/bin/sh\n"
    "{ printf '%s\\n' \"$(basename \"$0\")\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; "
    "done; } >> \"$(dirname \"$0\")/calls.log\"\n";

class BatchScriptRun : public test::GoFixture {
 protected:
  void UseAwkwardDirectories() {
    sceneDir = JoinPath(root, "it's a $HOME `x` \\ dir");
    programs = JoinPath(root, "pro grams");
    test::MakeDirectory(sceneDir);
    test::MakeDirectory(programs);
    job.SceneDir = sceneDir;
    job.PovDir = job.IncludeDir = job.DtaDir = programs;
  }
  test::RunResult RunScript(const std::string& script) {
    return test::RunProgram("/bin/sh", {script}, root);
  }
};

TEST_F(BatchScriptRun, ShellHandsEveryPathOverUnchanged) {
  UseAwkwardDirectories();
  test::WriteText(JoinPath(programs, "povray"), kStub, true);
  test::WriteText(JoinPath(programs, "ffmpeg"), kStub, true);
  job.MakeAnimation = true;
  model = test::MakeSteps(2);
  dialogs.promptAnswers = {"1"};
  ASSERT_EQ(Run(), GoOutcome::Done);

  const test::RunResult run = RunScript(Scene("mol.sh"));
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string s = sceneDir;
  EXPECT_EQ(run.output, "An animation file named " + s +
                            "/mol.gif has been created and can be viewed using aawin/aaplay.\n");

  std::string expected;
  for (const char* code : {"aa", "ab"}) {
    expected += "povray\n[+L\"" + programs +
                "\"]\n[+W160]\n[+H120]\n[+D]\n[+X]\n[-V]\n[+FT]\n[-I\"" + s + "/mol000" + code +
                ".pov\"]\n[-O\"" + s + "/mol000" + code + ".tga\"]\n";
  }
  expected +=
      "ffmpeg\n[-hide_banner]\n[-y]\n[-f]\n[concat]\n[-safe]\n[0]\n[-r]\n[10]\n[-i]\n[" + s +
      "/listfile.dat]\n[-vf]\n[split[a][b];[a]palettegen[p];[b][p]paletteuse]\n[-loop]\n[0]\n"
      "[-f]\n[gif]\n[" +
      s + "/mol.gif]\n";
  EXPECT_EQ(ReadText(JoinPath(programs, "calls.log")), expected);
  // The frames and the list are gone again; the script stays.
  EXPECT_EQ(FilesIn(sceneDir), std::vector<std::string>{"mol.sh"});
}

TEST_F(BatchScriptRun, FailedAnimationKeepsTheFramesAndSaysSo) {
  // A builder that fails, as ffmpeg does on a missing frame or a full disk.
  UseAwkwardDirectories();
  test::WriteText(JoinPath(programs, "povray"), kStub, true);
  test::WriteText(JoinPath(programs, "ffmpeg"), std::string(kStub) + "exit 1\n", true);
  job.MakeAnimation = true;
  model = test::MakeSteps(2);
  dialogs.promptAnswers = {"1"};
  ASSERT_EQ(Run(), GoOutcome::Done);
  const std::vector<std::string> written = FilesIn(sceneDir);

  const test::RunResult run = RunScript(Scene("mol.sh"));
  ASSERT_TRUE(run.started);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(run.output.find("has been created"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("The animation file " + Scene("mol.gif") + " could not be made."),
            std::string::npos)
      << run.output;
  // Nothing the run wrote has been deleted.
  EXPECT_EQ(FilesIn(sceneDir), written);
}

TEST_F(BatchScriptRun, FrameListNamesAwkwardPathsForTheBuilder) {
  AnimationNames names = AnimationNamesFor("/d/it's/mol.pov");
  EXPECT_EQ(FrameListText(names, {0, 2}),
            "file '/d/it'\\''s/mol000aa.tga'\r\nfile '/d/it'\\''s/mol000ac.tga'\r\n");
  // Relative names are read from the list's own directory, where the frames are.
  names = AnimationNamesFor("sub/a:b.pov");
  EXPECT_EQ(FrameListText(names, {0}), "file './a:b000aa.tga'\r\n");
  EXPECT_EQ(AnimationArguments(names.listFile, names.animation).back(), "./sub/a:b.gif");
}

class RealRun : public BatchScriptRun {
 protected:
  void SetUp() override {
    BatchScriptRun::SetUp();
    ASSERT_TRUE(test::PovRayInstalled());
    sceneDir = JoinPath(root, "real 'run' $x");
    test::MakeDirectory(sceneDir);
    job.SceneDir = sceneDir;
    job.PovDir = "/usr/bin";
    job.DtaDir = "/usr/bin";
    job.IncludeDir = test::kPovInclude;
    options.Quality = PovQuality::Low;
  }
};

TEST_F(RealRun, SingleImageScriptRendersTheTarga) {
  ASSERT_EQ(Run(), GoOutcome::Done);
  const test::RunResult run = RunScript(Scene("mol.sh"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const test::TgaImage image = test::ReadTga(Scene("mol.tga"));
  ASSERT_EQ(image.error, "");
  EXPECT_EQ(image.width, 120);
  EXPECT_EQ(image.height, 90);
  bool lit = false;
  for (const test::Rgb& p : image.pixels) lit = lit || p.r + p.g + p.b > 120;
  EXPECT_TRUE(lit);
}

TEST_F(RealRun, AnimationScriptMakesTheAnimationAndCleansUp) {
  ASSERT_TRUE(test::Installed(test::kFfmpeg));
  job.MakeAnimation = true;
  model = test::MakeModel({{{"O", 0, 0, 0}, {"H", 1, 0, 0}},
                           {{"O", 0, 0, 0}, {"H", 0, 1, 0}},
                           {{"O", 0, 0, 0}, {"H", -1, 0, 0}}},
                          {{{0, 1}}, {{0, 1}}, {{0, 1}}});
  dialogs.promptAnswers = {"1"};
  ASSERT_EQ(Run(), GoOutcome::Done);

  const test::RunResult run = RunScript(Scene("mol.sh"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("An animation file named " + Scene("mol.gif") + " has been created"),
            std::string::npos);
  EXPECT_EQ(FilesIn(sceneDir), (std::vector<std::string>{"mol.gif", "mol.sh"}));
  EXPECT_EQ(ReadText(Scene("mol.gif")).substr(0, 6), "GIF89a");

  ASSERT_TRUE(test::Installed(test::kFfprobe));
  const test::RunResult probe =
      test::RunProgram(test::kFfprobe,
                       {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                        "stream=nb_read_frames,width,height", "-of", "csv=p=0", Scene("mol.gif")},
                       root);
  EXPECT_EQ(probe.output, "120,90,3\n");
}

}  // namespace
}  // namespace quorvel
