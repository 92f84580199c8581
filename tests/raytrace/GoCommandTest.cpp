// The "&Go" run: checks, names, questions, the files written and what is started.
#include "raytrace/GoCommand.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "raytrace/GoFixture.h"
#include "raytrace/PovFileNames.h"
#include "raytrace/PovScene.h"

namespace quorvel {
namespace {

using test::FilesIn;
using test::ReadText;

std::string NotFound(const std::string& path) {
  return "The file " + path +
         " could not be found. Please check the path text boxes and/or installation of this "
         "program on your computer.";
}

class GoCommandTest : public test::GoFixture {};

TEST_F(GoCommandTest, EachProcessModeChecksItsProgramsInOrder) {
  struct Case {
    PovProcessMode mode;
    bool animation;
    PovImageViewer viewer;
    std::vector<std::string> files;  // in the order they are checked
  };
  const Case cases[] = {
      {PovProcessMode::ProcessNow, false, PovImageViewer::LView, {"povray", "textures.inc"}},
      {PovProcessMode::ProcessNow,
       true,
       PovImageViewer::LView,
       {"povray", "textures.inc", "ffmpeg"}},
      {PovProcessMode::ProcessAndView,
       false,
       PovImageViewer::LView,
       {"povray", "textures.inc", "lview/xdg-open"}},
      {PovProcessMode::ProcessAndView,
       false,
       PovImageViewer::PaintShopPro,
       {"povray", "textures.inc", "psp/xdg-open"}},
      {PovProcessMode::ProcessAndView,
       true,
       PovImageViewer::LView,
       {"povray", "textures.inc", "ffmpeg", "aawin/xdg-open"}},
  };
  // Each viewer in a directory of its own, so the message shows which one was looked for.
  job.LviewDir = JoinPath(programs, "lview");
  job.PspDir = JoinPath(programs, "psp");
  job.AawinDir = JoinPath(programs, "aawin");
  for (const char* dir : {"lview", "psp", "aawin"}) test::MakeDirectory(JoinPath(programs, dir));

  for (const Case& c : cases) {
    job.ProcessMode = c.mode;
    job.MakeAnimation = c.animation;
    job.ImageViewer = c.viewer;
    // Leave out each needed file in turn: the run stops at exactly that one.
    for (std::size_t missing = 0; missing < c.files.size(); ++missing) {
      for (std::size_t k = 0; k < c.files.size(); ++k) {
        const std::string path = JoinPath(programs, c.files[k]);
        if (k == missing)
          RemoveFile(path);
        else
          test::WriteText(path, "");
      }
      dialogs.messages.clear();
      EXPECT_EQ(Run(), GoOutcome::Stopped);
      EXPECT_EQ(dialogs.Texts(),
                std::vector<std::string>{NotFound(JoinPath(programs, c.files[missing]))});
      EXPECT_TRUE(dialogs.prompts.empty());
    }
  }
  EXPECT_EQ(FilesIn(sceneDir), std::vector<std::string>{});
  EXPECT_TRUE(launcher.started.empty());
}

TEST_F(GoCommandTest, PrepareOnlyWritesEverythingWithoutAnyPrograms) {
  job.PovDir = JoinPath(root, "no such directory");
  EXPECT_EQ(Run(), GoOutcome::Done);
  EXPECT_EQ(FilesIn(sceneDir), (std::vector<std::string>{"mol.pov", "mol.sh"}));
  EXPECT_TRUE(launcher.log.empty());
}

TEST_F(GoCommandTest, SceneNameRules) {
  // Names checked for the extension, then placed in the scene directory.
  job.SceneName = "MOL.POV";
  EXPECT_EQ(Run(), GoOutcome::Stopped);
  EXPECT_EQ(dialogs.Texts(),
            std::vector<std::string>{"The file extension must be .pov, please try again."});
  EXPECT_EQ(FilesIn(sceneDir), std::vector<std::string>{});

  const struct {
    const char* name;
    const char* dir;
    const char* path;
  } cases[] = {
      {"mol.pov", "/home/u/pov", "/home/u/pov/mol.pov"},
      {"mol.pov", "/", "/mol.pov"},
      {"/home/u/pov/sub/mol.pov", "/home/u/pov", "/home/u/pov/sub/mol.pov"},
      {"/elsewhere/mol.pov", "/home/u/pov", "/elsewhere/mol.pov"},
      {"sub/mol.pov", "/home/u/pov", "/home/u/pov/sub/mol.pov"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveScenePath(c.name, c.dir), c.path) << c.name;
}

TEST_F(GoCommandTest, ProgramChecksComeBeforeTheNameCheck) {
  job.ProcessMode = PovProcessMode::ProcessNow;
  job.SceneName = "mol.txt";
  EXPECT_EQ(Run(), GoOutcome::Stopped);
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{NotFound(JoinPath(programs, "povray"))});
}

TEST_F(GoCommandTest, SingleImageWritesSceneOfTheCurrentStepAndItsScript) {
  model.CurrentStep = 1;  // the hydrogen is at (0, 2, 0) in step 2
  options.Quality = PovQuality::Low;
  EXPECT_EQ(Run(), GoOutcome::Done);

  const std::string base = Scene("mol");
  EXPECT_EQ(ReadText(base + ".pov"),
            WritePovScene(model, 1, options, ComputeSceneSettings(options, -2.5, 1.0F)));
  EXPECT_NE(ReadText(base + ".pov").find("< 0 ,  2 ,  0 >"), std::string::npos);
  EXPECT_EQ(ReadText(base + ".sh"), "#!/bin/sh\n" + programs + "/povray +L" + programs +
                                        " +W120 +H90 +Q4 -P +D +X -V +FT -I" + base + ".pov -O" +
                                        base + ".tga\n");
  EXPECT_EQ(
      dialogs.Texts(),
      std::vector<std::string>{
          "All finished.\n\nTwo files have been created named:\n" + base + ".pov and " + base +
          ".sh.\n\nTo view your creation open a terminal window and type:\nsh " + base +
          ".sh\n\nThis will generate a 24 bit colour targa formatted file called " + base +
          ".tga. This file can be viewed/converted/printed using appropriate software "
          "(e.g. photoshop, PSP, LVIEW).\n\nN.B. This .sh file assumes that the program "
          "'Persistence of Vision (V2.0)' has been installed into the directory " +
          programs + " and the include files are in the subdirectory" + programs +
          ". If they are not, alter the .sh file accordingly, before attempting to run the "
          ".sh file.\n\nPOV is freeware and is available by anonymous FTP from:\n"
          "ftp.povray.org\n\nPOV is in a self-extracting archive file POVIBM.exe."});
  EXPECT_EQ(busy.depth, 0);
  EXPECT_GE(busy.begins, 1);
}

TEST_F(GoCommandTest, ProcessNowStartsTheScriptWithoutTakingTheFocus) {
  InstallPrograms();
  job.ProcessMode = PovProcessMode::ProcessNow;
  EXPECT_EQ(Run(), GoOutcome::Done);
  ASSERT_EQ(launcher.started.size(), 1U);
  EXPECT_EQ(launcher.started[0].program, "/bin/sh");
  EXPECT_EQ(launcher.started[0].arguments, std::vector<std::string>{Scene("mol.sh")});
  EXPECT_EQ(launcher.started[0].mode, WindowMode::NormalNoFocus);
  EXPECT_TRUE(dialogs.messages.empty()) << "told before the picture was rendered";
}

// The process modes tell of their result once the script has ended, and only when the file
// is there and not empty; otherwise they say it is not and how to see POV-Ray's messages.
TEST_F(GoCommandTest, ProcessNowTellsOfTheFileOnlyOnceTheScriptMadeIt) {
  InstallPrograms();
  job.ProcessMode = PovProcessMode::ProcessNow;
  model = test::MakeSteps(3);
  struct Case {
    bool animation;
    const char* output;
    std::string created;
  } cases[] = {
      {false, "mol.tga",
       "A targa file named " + Scene("mol.tga") +
           " has been created, use a viewing program such as 'Lview' or 'Paint Shop Pro' to view "
           "the diagram."},
      {true, "mol.gif",
       "An animation file named " + Scene("mol.gif") +
           " has been created, use 'AAwin' to view the animation."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    job.MakeAnimation = c.animation;
    launcher = ScriptedLauncher{};
    dialogs = ScriptedDialogs{};
    dialogs.promptAnswers = {"1"};
    ASSERT_EQ(Run(), GoOutcome::Done);
    ASSERT_EQ(launcher.started.size(), 1U);
    const auto ended = launcher.started[0].onEnded;
    ASSERT_TRUE(ended);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{});

    const std::string output = Scene(c.output);
    const std::string notMade = "The file " + output + " has not been created: the script " +
                                Scene("mol.sh") + " did not make it";
    const std::string howToSee =
        ". To see POV-Ray's own messages, open a terminal window and type:\nsh " + Scene("mol.sh");
    ended(1);  // POV-Ray stopped: nothing rendered
    test::WriteText(output, "");
    ended(0);  // an empty file is no picture either
    test::WriteText(output, "GIF89a");
    ended(0);
    EXPECT_EQ(dialogs.Texts(),
              (std::vector<std::string>{notMade + " (it ended with status 1)" + howToSee,
                                        notMade + howToSee, c.created}));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Exclamation);
    RemoveFile(output);
  }
}

TEST_F(GoCommandTest, ViewingASingleImage) {
  struct Case {
    PovImageViewer viewer;
    const char* dir;
    const char* title;
    const char* keysStart;
    const char* message;
  };
  const Case cases[] = {
      {PovImageViewer::LView, "lview", "LView 3.1", "%(F)o",
       "LVIEW has been launched and your file loaded. The user is required to terminate LView. "},
      {PovImageViewer::PaintShopPro, "psp", "Paint Shop Pro", "%(f)o",
       "PSP has been launched and your file loaded. The user is required to terminate PSP. "},
  };
  InstallPrograms();
  job.ProcessMode = PovProcessMode::ProcessAndView;
  job.LviewDir = JoinPath(programs, "lview");
  job.PspDir = JoinPath(programs, "psp");
  for (const Case& c : cases) {
    test::MakeDirectory(JoinPath(programs, c.dir));
    test::WriteText(JoinPath(JoinPath(programs, c.dir), "xdg-open"), "");
    const std::string viewer = JoinPath(JoinPath(programs, c.dir), "xdg-open");
    const std::string keys = c.keysStart + Scene("mol.tga") + "{enter}";
    job.ImageViewer = c.viewer;

    for (bool windowFound : {true, false}) {
      launcher = ScriptedLauncher{};
      dialogs = ScriptedDialogs{};
      launcher.openWindows = {kPovWindowTitle};
      if (windowFound) launcher.windowsOfPrograms = {{viewer, c.title}};
      dialogs.answers = {Answer::Yes};
      EXPECT_EQ(Run(), GoOutcome::Done);

      ASSERT_EQ(dialogs.messages.size(), 2U);
      EXPECT_EQ(dialogs.messages[0].text, "View your image?");
      EXPECT_EQ(dialogs.messages[0].title, "Continue?");
      EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::YesNo);
      EXPECT_EQ(dialogs.messages[1].text, c.message);
      ASSERT_EQ(launcher.started.size(), 2U);
      EXPECT_EQ(launcher.started[1].arguments, std::vector<std::string>{Scene("mol.tga")});
      EXPECT_EQ(launcher.started[1].mode, WindowMode::Normal);
      // The picture exists only once the script has rendered it: the viewer waits for it.
      EXPECT_EQ(launcher.started[0].afterProcess, 0);
      EXPECT_EQ(launcher.started[1].afterProcess, 1001);

      std::vector<std::string> log = {"start /bin/sh", "start " + viewer,
                                      std::string("front ") + c.title};
      if (windowFound) log.push_back(std::string("keys ") + c.title + ": " + keys);
      log.push_back(std::string("front ") + kPovWindowTitle);
      EXPECT_EQ(launcher.log, log) << c.title << (windowFound ? " found" : " not found");
      if (windowFound)
        EXPECT_EQ(launcher.typed,
                  (std::vector<std::pair<std::string, std::string>>{{c.title, keys}}));
      else
        EXPECT_TRUE(launcher.typed.empty());
    }
  }
}

// A viewer that fails (xdg-open with no program for the picture, or missing) is reported, and
// the run no longer claims it has been launched.
TEST_F(GoCommandTest, AViewerThatFailsIsReported) {
  InstallPrograms();
  job.ProcessMode = PovProcessMode::ProcessAndView;
  job.LviewDir = JoinPath(programs, "lview");
  test::MakeDirectory(job.LviewDir);
  const std::string viewer = JoinPath(job.LviewDir, "xdg-open");
  test::WriteText(viewer, "");
  job.ImageViewer = PovImageViewer::LView;
  for (int status : {4, 127}) {
    launcher = ScriptedLauncher{};
    dialogs = ScriptedDialogs{};
    launcher.openWindows = {kPovWindowTitle};
    launcher.failWithStatus = status;
    dialogs.answers = {Answer::Yes};
    EXPECT_EQ(Run(), GoOutcome::Done);
    ASSERT_EQ(launcher.started.size(), 2U);
    EXPECT_TRUE(launcher.started[1].onFailure);
    EXPECT_EQ(dialogs.Texts(),
              (std::vector<std::string>{"View your image?",
                                        ViewerFailedMessage(viewer, Scene("mol.tga"), status)}));
    EXPECT_EQ(dialogs.messages[1].icon, MessageIcon::Exclamation);
  }
  EXPECT_EQ(ViewerFailedMessage("/usr/bin/xdg-open", "mol.tga", 4),
            "The viewer /usr/bin/xdg-open could not show mol.tga (it ended with status 4). The "
            "file itself has been kept.");
  EXPECT_EQ(ViewerFailedMessage("/usr/bin/xdg-open", "mol.tga", 127),
            "The viewer /usr/bin/xdg-open could not be started to show mol.tga: the program was "
            "not found. The file itself has been kept.");
}

TEST_F(GoCommandTest, DecliningToViewEndsTheRunQuietly) {
  InstallPrograms();
  job.ProcessMode = PovProcessMode::ProcessAndView;
  for (bool animation : {false, true}) {
    launcher = ScriptedLauncher{};
    dialogs = ScriptedDialogs{};
    job.MakeAnimation = animation;
    dialogs.promptAnswers = {"1"};
    dialogs.answers = {Answer::No};
    EXPECT_EQ(Run(), GoOutcome::Done);
    EXPECT_EQ(dialogs.Texts(),
              std::vector<std::string>{animation ? "View your animation?" : "View your image?"});
    EXPECT_EQ(launcher.log, std::vector<std::string>{"start /bin/sh"});
  }
}

TEST_F(GoCommandTest, AnimationFilesFollowTheStepNumbers) {
  // Five steps with skip size 2: steps 1, 3 and 5; the last step is already a frame.
  job.MakeAnimation = true;
  model = test::MakeSteps(5);
  dialogs.promptAnswers = {"2"};
  dialogs.answers = {Answer::Yes};
  EXPECT_EQ(Run(), GoOutcome::Done);

  ASSERT_EQ(dialogs.prompts.size(), 1U);
  EXPECT_EQ(dialogs.prompts[0].prompt, "If you want to skip steps please enter the skip size");
  EXPECT_EQ(dialogs.prompts[0].title, "Skip Size?");
  EXPECT_EQ(dialogs.prompts[0].defaultText, "1");
  ASSERT_GE(dialogs.messages.size(), 1U);
  EXPECT_EQ(dialogs.messages[0].text, "Should the last frame be included?");
  EXPECT_EQ(dialogs.messages[0].title, "Final Step?");
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Question);

  EXPECT_EQ(FilesIn(sceneDir), (std::vector<std::string>{"listfile.dat", "mol.sh", "mol000aa.pov",
                                                         "mol000ac.pov", "mol000ae.pov"}));
  const std::string s = sceneDir, p = programs;
  EXPECT_EQ(ReadText(Scene("listfile.dat")), "file '" + s + "/mol000aa.tga'\r\nfile '" + s +
                                                 "/mol000ac.tga'\r\nfile '" + s +
                                                 "/mol000ae.tga'\r\n");
  const std::string frame = " +W160 +H120 +D +X -V +FT -I";
  EXPECT_EQ(
      ReadText(Scene("mol.sh")),
      "#!/bin/sh\n" +                                                                      //
          p + "/povray +L" + p + frame + s + "/mol000aa.pov -O" + s + "/mol000aa.tga\n" +  //
          p + "/povray +L" + p + frame + s + "/mol000ac.pov -O" + s + "/mol000ac.tga\n" +  //
          p + "/povray +L" + p + frame + s + "/mol000ae.pov -O" + s + "/mol000ae.tga\n" +  //
          p + "/ffmpeg -hide_banner -y -f concat -safe 0 -r 10 -i " + s +
          "/listfile.dat -vf 'split[a][b];[a]palettegen[p];[b][p]paletteuse' -loop 0 -f gif " + s +
          "/mol.gif || { printf '%s\\n' 'The animation file " + s +
          "/mol.gif could not be made. The frame images and " + s +
          "/listfile.dat have been kept; check the messages above, then run this script "
          "again.' >&2; exit 1; }\n" +  //
          "printf '%s\\n' 'An animation file named " +
          s + "/mol.gif has been created and can be viewed using aawin/aaplay.'\n" +  //
          "rm -f -- " + s + "/mol000aa.tga\n" +                                       //
          "rm -f -- " + s + "/mol000ac.tga\n" +                                       //
          "rm -f -- " + s + "/mol000ae.tga\n" +                                       //
          "rm -f -- " + s + "/mol000aa.pov\n" +                                       //
          "rm -f -- " + s + "/mol000ac.pov\n" +                                       //
          "rm -f -- " + s + "/mol000ae.pov\n" +                                       //
          "rm -f -- " + s + "/listfile.dat\n");
  ASSERT_EQ(dialogs.messages.size(), 2U);
  EXPECT_EQ(
      dialogs.messages[1].text,
      "A number of files have been created:\n" + s + "/mol000xx.pov (xx is an index), " + s +
          "/mol.sh, and " + s +
          "/listfile\n\nTo prepare the animation file, open a terminal window and type:\nsh " + s +
          "/mol.sh\n\nThis will generate a number of targa files, called " + s +
          "/mol000xx.tga. These files will be used to prepare a .gif file using 'ffmpeg', then "
          "deleted. The animation file may then be played with aaplay/aawin.\n\nN.B. The .sh file "
          "requires 'Persistence of Vision (V2.0)' to installed into the directory " +
          p + " and the include files are located in " + p +
          ". Also ffmpeg must be in the directory " + p +
          "\n\nPOV is freeware and is available by anonymous FTP from:\nftp.povray.org\n\nPOV is "
          "in a self-extracting archive file POVIBM.exe.\n\nDta is shareware, and aawin/aaplay "
          "freeware.");
  EXPECT_EQ(busy.depth, 0);
  EXPECT_EQ(progress.Visible(), false);
}

TEST_F(GoCommandTest, SkipSizeAnswers) {
  struct Case {
    const char* answer;
    int steps;
    bool askedLast;
    Answer last;
    std::vector<std::string> frames;
  };
  const Case cases[] = {
      {"1", 3, false, Answer::No, {"aa", "ab", "ac"}},
      {"0", 3, false, Answer::No, {"aa", "ab", "ac"}},
      {"abc", 3, false, Answer::No, {"aa", "ab", "ac"}},
      {"-3", 3, false, Answer::No, {"aa", "ab", "ac"}},
      {"1.4", 3, true, Answer::Yes, {"aa", "ab", "ac"}},
      {"2", 6, true, Answer::Yes, {"aa", "ac", "ae", "af"}},
      {"2", 6, true, Answer::No, {"aa", "ac", "ae"}},
      {"2.5", 6, true, Answer::No, {"aa", "ac", "ae"}},  // halves round to even
      {"3.5", 9, true, Answer::No, {"aa", "ae", "ai"}},
      {"40000", 3, true, Answer::Yes, {"aa", "ac"}},
  };
  job.MakeAnimation = true;
  for (const Case& c : cases) {
    model = test::MakeSteps(c.steps);
    dialogs = ScriptedDialogs{};
    dialogs.promptAnswers = {c.answer};
    dialogs.answers = {c.last};
    for (const std::string& f : FilesIn(sceneDir)) RemoveFile(Scene(f));
    EXPECT_EQ(Run(), GoOutcome::Done) << c.answer;
    EXPECT_EQ(!dialogs.messages.empty() &&
                  dialogs.messages[0].text == "Should the last frame be included?",
              c.askedLast)
        << c.answer;
    std::vector<std::string> expected = {"listfile.dat", "mol.sh"};
    for (const std::string& code : c.frames) expected.push_back("mol000" + code + ".pov");
    EXPECT_EQ(FilesIn(sceneDir), expected) << c.answer;
  }
}

TEST_F(GoCommandTest, CancelledSkipSizeEndsSilently) {
  model = test::MakeSteps(4);
  job.MakeAnimation = true;
  dialogs.promptAnswers = {""};
  EXPECT_EQ(Run(), GoOutcome::Stopped);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(FilesIn(sceneDir), std::vector<std::string>{});
}

TEST_F(GoCommandTest, FrameLimit) {
  job.MakeAnimation = true;
  model = test::MakeSteps(150);
  dialogs.promptAnswers = {"1"};
  EXPECT_EQ(Run(), GoOutcome::Stopped);
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Max. number of steps is 99"});
  EXPECT_EQ(FilesIn(sceneDir), std::vector<std::string>{});
  EXPECT_EQ(busy.depth, 0);

  // 100 steps are accepted and use the codes "aa" to "dv".
  model = test::MakeSteps(100);
  dialogs = ScriptedDialogs{};
  dialogs.promptAnswers = {"1"};
  EXPECT_EQ(Run(), GoOutcome::Done);
  const std::vector<std::string> files = FilesIn(sceneDir);
  EXPECT_EQ(files.size(), 102U);
  EXPECT_EQ(files[2], "mol000aa.pov");
  EXPECT_EQ(files.back(), "mol000dv.pov");
  EXPECT_EQ(progress.texts.back(), "Writing frame 100 of 100");
}

TEST_F(GoCommandTest, StepsPastOneHundredKeepNamesOfTheirOwn) {
  // 250 steps every fifth step, with the last: 51 frames, steps 1 .. 246 and 250.
  job.MakeAnimation = true;
  model = test::MakeSteps(250);
  dialogs.promptAnswers = {"5"};
  dialogs.answers = {Answer::Yes};
  EXPECT_EQ(Run(), GoOutcome::Done);
  const std::vector<std::string> files = FilesIn(sceneDir);
  EXPECT_EQ(files.size(), 51U + 2U);
  for (const char* name : {"mol000aa.pov", "mol000dw.pov", "mol000eb.pov", "mol000jl.pov",
                           "mol000jp.pov"})  // steps 1, 101, 106, 246, 250
    EXPECT_NE(std::find(files.begin(), files.end(), name), files.end()) << name;
}

TEST_F(GoCommandTest, AnimationNames) {
  const struct {
    const char* scene;
    const char* prefix;
    const char* base;
  } cases[] = {
      {"/p/mol.pov", "/p/mol000", "/p/mol"},
      {"/p/abcdefg.pov", "/p/abcdef", "/p/abcdefg"},         // seven characters: padded and cut
      {"/p/molecule.pov", "/p/molecu", "/p/molecule"},       // eight: the last two give way
      {"/p/molecules.pov", "/p/molecules", "/p/molecules"},  // longer: kept whole
      {"/p/ab\xE2\x82\xAC.pov",
       "/p/ab\xE2\x82\xAC"
       "000",
       "/p/ab\xE2\x82\xAC"},
      {"/p/abcde\xC3\xA9\xE2\x82\xAC.pov", "/p/abcde\xC3\xA9", "/p/abcde\xC3\xA9\xE2\x82\xAC"},
      {"/mol.pov", "/mol000", "/mol"},
  };
  for (const auto& c : cases) {
    const AnimationNames names = AnimationNamesFor(c.scene);
    EXPECT_EQ(names.framePrefix, c.prefix) << c.scene;
    EXPECT_EQ(names.script, std::string(c.base) + ".sh");
    EXPECT_EQ(names.animation, std::string(c.base) + ".gif");
    EXPECT_EQ(names.FrameBase(27), std::string(c.prefix) + "ba");
  }
  EXPECT_EQ(AnimationNamesFor("/p/mol.pov").listFile, "/p/listfile.dat");
  EXPECT_EQ(AnimationNamesFor("/mol.pov").listFile, "/listfile.dat");
}

TEST_F(GoCommandTest, AnimationOfAProcessModeStartsScriptAndViewer) {
  InstallPrograms();
  job.MakeAnimation = true;
  model = test::MakeSteps(3);

  job.ProcessMode = PovProcessMode::ProcessNow;
  dialogs.promptAnswers = {"1"};
  EXPECT_EQ(Run(), GoOutcome::Done);
  EXPECT_EQ(launcher.log, std::vector<std::string>{"start /bin/sh"});

  job.ProcessMode = PovProcessMode::ProcessAndView;
  launcher = ScriptedLauncher{};
  dialogs = ScriptedDialogs{};
  const std::string viewer = JoinPath(programs, "xdg-open");
  launcher.windowsOfPrograms = {{viewer, "AAPlay - Untitled"}};
  dialogs.promptAnswers = {"1"};
  dialogs.answers = {Answer::Yes};
  EXPECT_EQ(Run(), GoOutcome::Done);
  const std::string keys = "%(f)o" + Scene("mol.gif") + "{enter}";
  EXPECT_EQ(launcher.log,
            (std::vector<std::string>{"start /bin/sh", "start " + viewer, "front AAPlay - Untitled",
                                      "keys AAPlay - Untitled: " + keys,
                                      std::string("front ") + kPovWindowTitle}));
  ASSERT_EQ(launcher.started.size(), 2U);
  EXPECT_EQ(launcher.started[1].arguments, std::vector<std::string>{Scene("mol.gif")});
  EXPECT_EQ(launcher.started[1].afterProcess, 1001);
  EXPECT_EQ(dialogs.Texts(),
            (std::vector<std::string>{
                "View your animation?",
                "AAWin has been launched and your animation loaded. Activate AAWin (by pressing "
                "ALT-TAB) and click on '>>' to start the animation. You may also want to alter the "
                "'Animation Settings' to slow the rate of the animation. It is up to the user to "
                "terminate AAWin."}));
}

TEST_F(GoCommandTest, ProgramThatCannotBeStartedStopsTheRun) {
  InstallPrograms();
  job.ProcessMode = PovProcessMode::ProcessAndView;
  launcher.startSucceeds = false;
  EXPECT_EQ(Run(), GoOutcome::Stopped);
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"The program /bin/sh could not be started."});
}

TEST_F(GoCommandTest, FilesThatCannotBeWrittenStopTheRun) {
  // A scene directory that does not exist.
  job.SceneDir = JoinPath(root, "missing");
  EXPECT_EQ(Run(), GoOutcome::Stopped);
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{
                                 "The file \"" + job.SceneDir +
                                 "/mol.pov\" cannot be written: its directory does not exist."});

  // The list file and the script of an animation, each blocked by a directory of its name.
  job.SceneDir = sceneDir;
  job.MakeAnimation = true;
  job.ProcessMode = PovProcessMode::ProcessNow;
  InstallPrograms();
  model = test::MakeSteps(2);
  for (const char* blocked : {"listfile.dat", "mol.sh"}) {
    dialogs = ScriptedDialogs{};
    dialogs.promptAnswers = {"1"};
    test::MakeDirectory(Scene(blocked));
    EXPECT_EQ(Run(), GoOutcome::Stopped);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"The file \"" + Scene(blocked) +
                                                        "\" cannot be written: it is a folder."});
    EXPECT_TRUE(launcher.started.empty());
    QDir(QString::fromStdString(Scene(blocked))).removeRecursively();
  }
  EXPECT_EQ(busy.depth, 0);
  EXPECT_FALSE(progress.Visible());
}

TEST_F(GoCommandTest, NamesPovRayCannotReadAreRefused) {
  job.SceneName = "a\"b.pov";
  EXPECT_EQ(Run(), GoOutcome::Stopped);
  EXPECT_EQ(dialogs.Texts(),
            std::vector<std::string>{
                "POV-Ray cannot be given the name " + Scene("a\"b.pov") +
                ", because it holds a double quote, a control character or a letter outside "
                "plain ASCII (such as ü), which POV-Ray cannot read. "
                "Please choose another name or directory."});
  EXPECT_EQ(FilesIn(sceneDir), std::vector<std::string>{});
}

TEST_F(GoCommandTest, UnexpectedProbeErrorEndsTheApplication) {
  job.ProcessMode = PovProcessMode::ProcessNow;
  job.PovDir = "/" + std::string(5000, 'x');  // too long a name: error 52
  EXPECT_EQ(Run(), GoOutcome::EndApplication);
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Error 52 has occurred"});

  // A directory where the program should be cannot be opened as a file: "not found".
  dialogs = ScriptedDialogs{};
  job.PovDir = programs;
  test::MakeDirectory(JoinPath(programs, "povray"));
  EXPECT_EQ(Run(), GoOutcome::Stopped);
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{NotFound(JoinPath(programs, "povray"))});
}

}  // namespace
}  // namespace quorvel
