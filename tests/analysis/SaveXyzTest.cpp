// "&Save XYZ File", "Save XYZ &As" and "Save &Image": what is written where, the prompts, and
// that a failed save reports itself and leaves the old file as it was.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "EditingTestSupport.h"
#include "analysis/SaveXyz.h"
#include "analysis/StepEditing.h"
#include "analysis/XyzOutput.h"
#include "platform/WorkFolder.h"
#include "viewer/ViewTransform.h"

namespace quorvel {
namespace {

using test::Atom;
using test::Block;
using test::FileSizeLimit;
using test::ReadText;
using test::Session;

// Charges in the file: a save keeps them in the fifth zone (column 57).
const std::string kInput = Block("first", {"C -1 0 0 .25", "O 1 0 0 -.25"}) +
                           Block("second", {"C -1 0 0 .25", "O 1.5 0 0 -.25"});

const char* const kSaved =
    " 2 \r\nfirst\r\n"
    "C             -1.25          0             0             .25 \r\n"
    "O              .75           0             0            -.25 \r\n"
    " 2 \r\nsecond\r\n"
    "C             -1.25          0             0             .25 \r\n"
    "O              1.25          0             0            -.25 \r\n";

TEST(SaveXyzFile, ReplacesCurrentFileWithTheSequenceOnScreen) {
  Session s(kInput);
  ScaleView(s.app.model, kEnlargeFactor);  // scaling does not change what is saved
  SaveXyzFile(s.context);
  EXPECT_EQ(ReadText(s.app.CurrentFile), kSaved);
  EXPECT_TRUE(s.dialogs.messages.empty());
  EXPECT_TRUE(s.dialogs.prompts.empty());
  EXPECT_EQ(s.busy.begins, 1);
  EXPECT_EQ(s.busy.depth, 0);
}

TEST(SaveXyzFile, ChargesAreWrittenOnlyWhenTheFileHadThem) {
  struct Case {
    const char* what;
    std::string input;
    std::string saved;
  } cases[] = {
      {"no charge fields: four fields as before", Block("t", {"C -1 0 0", "O 1 0 0"}),
       " 2 \r\nt\r\n"
       "C             -1             0             0 \r\n"
       "O              1             0             0 \r\n"},
      // The charges read before the first line without one are kept; the rest are 0, as
      // they were read.
      {"charge fields up to a line without one",
       Block("t", {"C -1 0 0 .5", "O 1 0 0", "H 1 1 0 .125"}),
       " 3 \r\nt\r\n"
       "C             -1            -.5            0             .5 \r\n"
       "O              1            -.5            0             0 \r\n"
       "H              1             .5            0             0 \r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s(c.input);
    SaveXyzFile(s.context);
    EXPECT_EQ(ReadText(s.app.CurrentFile), c.saved);
    // What was saved reads back to the same charges.
    Session again(c.saved, "again.xyz");
    EXPECT_EQ(again.Model().AtomCharge, s.Model().AtomCharge);
  }
}

// Files of other tools saved and read again: the symbols, the columns the title names, and
// the charges.
TEST(SaveXyzFile, FilesOfOtherToolsKeepTheirColumnsRight) {
  struct Case {
    const char* file;
    std::vector<std::string> firstLines;  // the first three lines written
  } cases[] = {
      {"methanol_numbers.xyz",
       {" 6 ", "methanol, atomic numbers", "C              6.009952E-02  .64843        0 "}},
      {"co_forces.extxyz",
       {" 2 ", "Properties=species:S:1:pos:R:3 energy=-1.5 pbc=\"F F F\"",
        "C             -.6            0             0 "}},
      {"nacl_charges.extxyz",
       {" 2 ",
        "Lattice=\"0.0 2.82 2.82 2.82 0.0 2.82 2.82 2.82 0.0\" "
        "Properties=species:S:1:pos:R:3:charge:R:1 energy=-7.0 pbc=\"T T T\"",
        "Na            -1.435         0             0             .9 "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Session s(ReadText(std::string(QUORVEL_TOOLS_DIR) + "/" + c.file), c.file);
    SaveXyzFile(s.context);
    const std::string saved = ReadText(s.app.CurrentFile);
    const std::vector<std::string> lines = test::Lines(saved);
    ASSERT_GE(lines.size(), 3U);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), c.firstLines);
    // Read again, the saved file gives what was on screen.
    Session again(saved, "again.xyz");
    EXPECT_TRUE(again.dialogs.messages.empty());
    const StructureModel& before = s.Model();
    const StructureModel& after = again.Model();
    ASSERT_EQ(after.StepCount, before.StepCount);
    EXPECT_EQ(after.AtomSymbol, before.AtomSymbol);
    EXPECT_EQ(after.AtomCharge, before.AtomCharge);
    EXPECT_EQ(after.ChargeFieldsRead, before.ChargeFieldsRead);
    // Coordinates to print precision: seven significant digits.
    auto near = [](float value) { return 1e-6F * std::max(1.0F, std::fabs(value)); };
    for (std::size_t i = 0; i < before.ViewX.size(); ++i) {
      EXPECT_NEAR(after.FileX[i], before.ViewX[i], near(before.ViewX[i])) << i;
      EXPECT_NEAR(after.FileY[i], before.ViewY[i], near(before.ViewY[i])) << i;
      EXPECT_NEAR(after.FileZ[i], before.ViewZ[i], near(before.ViewZ[i])) << i;
    }
  }
}

// After an edit the viewer works on the work file, but the user's file stays the save
// target: the save asks for the name, proposing that file, and never writes into the work.
TEST(SaveXyzFile, AfterAnEditAsksForTheNameProposingTheUsersFile) {
  Session s(kInput);
  const std::string input = s.app.CurrentFile;
  EXPECT_EQ(s.viewer.shownFileName, input);
  s.dialogs.promptAnswers = {"1"};
  InsertSteps(s.context);
  ASSERT_EQ(s.app.CurrentFile, s.TempFile());
  EXPECT_EQ(s.viewer.shownFileName, input + " (unsaved edits)");
  const std::string work = ReadText(s.TempFile());
  TranslateView(s.app.model, 0, 2, 0);

  s.dialogs.promptAnswers = {""};  // Cancel: nothing is written
  SaveXyzFile(s.context);
  ASSERT_EQ(s.dialogs.prompts.size(), 2U);
  EXPECT_EQ(s.dialogs.prompts[1].prompt, "Please enter a new filename");
  EXPECT_EQ(s.dialogs.prompts[1].title, "File Save");
  EXPECT_EQ(s.dialogs.prompts[1].defaultText, input);
  EXPECT_EQ(ReadText(input), kInput);

  s.dialogs.promptAnswers = {input};
  SaveXyzFile(s.context);
  const std::vector<std::string> lines = test::Lines(ReadText(input));
  ASSERT_EQ(lines.size(), 12U);
  // The user's charges came through the edit's reload.
  EXPECT_EQ(lines[2], "C             -1.25          2             0             .25 ");
  EXPECT_EQ(ReadText(s.TempFile()), work);
  EXPECT_EQ(s.app.CurrentFile, input);
  EXPECT_EQ(s.viewer.shownFileName, input);
  EXPECT_TRUE(s.dialogs.messages.empty());

  // Saved, the file is the user's again: the next save writes it without asking.
  TranslateView(s.app.model, 0, -2, 0);
  SaveXyzFile(s.context);
  EXPECT_EQ(s.dialogs.prompts.size(), 3U);
  EXPECT_EQ(test::Lines(ReadText(input))[2],
            "C             -1.25          0             0             .25 ");
}

// A second edit keeps the first one's user file as the target; loading another file ends it.
TEST(SaveXyzFile, EditsInARowKeepTheUsersFile) {
  Session s(kInput);
  const std::string input = s.app.CurrentFile;
  s.dialogs.promptAnswers = {"1", "1"};
  InsertSteps(s.context);
  s.app.model.CurrentStep = 0;
  InsertSteps(s.context);
  EXPECT_EQ(s.app.model.StepCount, 4);
  EXPECT_EQ(s.viewer.shownFileName, input + " (unsaved edits)");
  EXPECT_EQ(ProposedSaveName(s.app), input);

  s.app.CurrentFile = s.dir.Write("other.xyz", kInput);
  s.viewer.LoadCurrentFile();
  EXPECT_EQ(s.viewer.shownFileName, s.app.CurrentFile);
  EXPECT_TRUE(s.app.edited.workFile.empty());
}

// The frames of a vibration are a work file too, gone when the program ends: the save asks,
// proposing the bare name in the current folder.
TEST(SaveXyzFile, AWorkFileOfTheProgramIsNeverTheTarget) {
  Session s(kInput);
  const std::string frames = WorkFilePath("viewvib.xyz");
  ASSERT_FALSE(ReplaceFileAtomically(frames, kInput));
  s.app.CurrentFile = frames;
  s.viewer.LoadCurrentFile();
  const std::string kept = s.dir.File("kept.xyz");
  s.dialogs.promptAnswers = {kept};
  SaveXyzFile(s.context);
  ASSERT_EQ(s.dialogs.prompts.size(), 1U);
  EXPECT_EQ(s.dialogs.prompts[0].defaultText, "viewvib.xyz");
  EXPECT_EQ(ReadText(kept), kSaved);
  EXPECT_EQ(ReadText(frames), kInput);
  EXPECT_EQ(s.app.CurrentFile, kept);
  RemoveFile(frames);
}

// A reader of another format for the tests: a file that begins "LISTING" holds kInput.
StructureText ReadTestListing(const std::string&, std::string_view bytes) {
  if (bytes.substr(0, 7) != "LISTING") return {};
  return {StructureText::Outcome::Steps, kInput, {}};
}

// A sequence read from a MOPAC listing is never saved over the listing: the save asks for a
// name, proposing the listing's name as an XYZ file, and refuses the listing's own name.
TEST(SaveXyzFile, AListingTheSequenceWasReadFromIsNeverWrittenOver) {
  Session s(kInput);
  s.app.readOtherFormats = ReadTestListing;
  const std::string listing = s.dir.Write("run.out", "LISTING of a MOPAC run\n");
  s.app.CurrentFile = listing;
  s.viewer.LoadCurrentFile();
  ASSERT_EQ(s.app.model.StepCount, 2);
  EXPECT_TRUE(s.app.model.ConvertedOnLoad);

  s.dialogs.promptAnswers = {listing};
  SaveXyzFile(s.context);
  ASSERT_EQ(s.dialogs.prompts.size(), 1U);
  EXPECT_EQ(s.dialogs.prompts[0].defaultText, "run.xyz");
  ASSERT_EQ(s.dialogs.messages.size(), 1U);
  EXPECT_EQ(s.dialogs.messages[0].text, NotOverTheSourceMessage(listing));
  EXPECT_EQ(ReadText(listing), "LISTING of a MOPAC run\n");

  // After an edit the listing stays the user's file, and still is not written over.
  s.dialogs.promptAnswers = {"1", listing};
  InsertSteps(s.context);
  EXPECT_EQ(ProposedSaveName(s.app), s.dir.File("run.xyz"));
  SaveXyzFile(s.context);
  EXPECT_EQ(ReadText(listing), "LISTING of a MOPAC run\n");

  const std::string kept = s.dir.File("run.xyz");
  s.dialogs.promptAnswers = {kept};
  SaveXyzFile(s.context);
  EXPECT_EQ(s.app.CurrentFile, kept);
  EXPECT_EQ(test::Lines(ReadText(kept)).size(), 12U);
  EXPECT_FALSE(s.app.model.ConvertedOnLoad);
  EXPECT_EQ(ReadText(listing), "LISTING of a MOPAC run\n");
}

// A load that kept only the complete steps: a save over that file would drop the rest, so it
// asks first, No being the default; a save elsewhere does not ask.
TEST(SaveXyzFile, OverAFileReadInPartAsksFirst) {
  const std::string cut = kInput + "2\r\nthird\r\nC -1 0 0\r\n";
  Session s(cut);
  ASSERT_EQ(s.app.model.StepCount, 2);
  const std::string input = s.app.CurrentFile;
  const std::string question =
      "Only part of " + input +
      " was read in when it was loaded. Saving over it drops the steps that were not read. Do "
      "you want to save over it anyway?";
  SaveXyzFile(s.context);  // no answer given: the default
  ASSERT_EQ(s.dialogs.messages.size(), 1U);
  EXPECT_EQ(s.dialogs.messages[0].text, question);
  EXPECT_EQ(s.dialogs.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(s.dialogs.messages[0].defaultButton, Answer::No);
  EXPECT_EQ(ReadText(input), cut);

  s.dialogs.promptAnswers = {s.dir.File("copy.xyz")};
  SaveXyzAs(s.context);
  EXPECT_EQ(s.dialogs.messages.size(), 1U);
  EXPECT_EQ(ReadText(s.dir.File("copy.xyz")), kSaved);

  // Through an edit, the same: the user's file was read in part.
  s.app.CurrentFile = input;
  s.viewer.LoadCurrentFile();
  s.dialogs.messages.clear();
  s.dialogs.promptAnswers = {"1", input};
  s.app.model.CurrentStep = 0;
  InsertSteps(s.context);
  s.dialogs.answers = {Answer::Yes};
  SaveXyzFile(s.context);
  EXPECT_EQ(s.dialogs.Texts(), std::vector<std::string>{question});
  EXPECT_EQ(test::Lines(ReadText(input)).size(), 12U);

  // Written whole, the file holds every step on screen: no question any more.
  s.dialogs.messages.clear();
  SaveXyzFile(s.context);
  EXPECT_TRUE(s.dialogs.messages.empty());
}

TEST(SaveXyzFile, AFailedWriteIsReportedAndLeavesTheOldFile) {
  Session s(kInput);
  TranslateView(s.app.model, 1, 0, 0);
  {
    const FileSizeLimit limit(32);
    SaveXyzFile(s.context);
  }
  EXPECT_EQ(ReadText(s.app.CurrentFile), kInput);
  EXPECT_EQ(s.dialogs.Texts(),
            std::vector<std::string>{"The file \"" + s.app.CurrentFile +
                                     "\" cannot be written: File too large (error 27). Any "
                                     "file of that name has been left as it was."});
  EXPECT_EQ(s.busy.depth, 0);
}

// The Slow mode's depth pass nudges bonded atoms by 1e-7 as it draws; an animation redraws
// thousands of times, and a save after it must still write the same geometry.
TEST(SaveXyzAs, ManyRedrawsInSlowModeChangeNothingASaveWrites) {
  const std::string ethane =
      Block("ethane", {"C -.76 0 .12", "C .76 0 -.08", "H -1.16 1.02 .1", "H -1.16 -.5 .9",
                       "H 1.16 -1.02 .1", "H 1.16 .5 -.9"});
  Session s(ethane + ethane);
  RotateView(s.app.model, Axis::Y, 20);  // depths of every size below 2, where the nudge counts
  const std::string before = JoinPath(s.dir.Path(), "before.xyz");
  const std::string after = JoinPath(s.dir.Path(), "after.xyz");
  ASSERT_EQ(s.viewer.settings.hiddenLine, HiddenLineMode::Slow);
  ASSERT_TRUE(WriteSequenceFile(s.app.model, before, s.dialogs));
  for (int redraw = 0; redraw < 10000; ++redraw) {
    s.app.model.CurrentStep = redraw % 2;
    s.viewer.Redraw();
  }
  ASSERT_TRUE(WriteSequenceFile(s.app.model, after, s.dialogs));
  EXPECT_EQ(ReadText(after), ReadText(before));
}

TEST(SaveXyzAs, WritesUnderTheNameGivenWhichTheViewerThenShows) {
  Session s(kInput);
  const std::string other = JoinPath(s.dir.Path(), "copy.xyz");
  s.dir.Write("copy.xyz", "old contents");
  s.dialogs.promptAnswers = {other};
  SaveXyzAs(s.context);
  ASSERT_EQ(s.dialogs.prompts.size(), 1U);
  EXPECT_EQ(s.dialogs.prompts[0].prompt, "Please enter a new filename");
  EXPECT_EQ(s.dialogs.prompts[0].title, "File Save");
  EXPECT_EQ(s.dialogs.prompts[0].defaultText, "tempxyz.xyz");
  EXPECT_EQ(ReadText(other), kSaved);
  EXPECT_EQ(ReadText(JoinPath(s.dir.Path(), "input.xyz")), kInput);
  // The saved file is the one on screen now: named by the viewer, the next save's target.
  EXPECT_EQ(s.app.CurrentFile, other);
  EXPECT_EQ(s.viewer.shownFileName, other);
}

// A bare name goes beside the file on screen, never into the program's working folder; so
// does a picture's.
TEST(SaveXyzAs, ABareNameIsTakenInTheFolderOfTheFileOnScreen) {
  Session s(kInput);
  const std::string working = CurrentDirectory();
  s.dialogs.promptAnswers = {"bare.xyz"};
  SaveXyzAs(s.context);
  const std::string beside = JoinPath(s.dir.Path(), "bare.xyz");
  EXPECT_EQ(ReadText(beside), kSaved);
  EXPECT_EQ(s.app.CurrentFile, beside);
  EXPECT_FALSE(working != s.dir.Path() && FileExists(JoinPath(working, "bare.xyz")));

  s.dialogs.promptAnswers = {"shot.bmp"};
  SaveImage(s.context);
  EXPECT_TRUE(FileExists(JoinPath(s.dir.Path(), "shot.bmp")));
  EXPECT_FALSE(working != s.dir.Path() && FileExists(JoinPath(working, "shot.bmp")));

  // The path the file dialog gives is written as it is.
  const std::string chosen = JoinPath(s.dir.Path(), "chosen.xyz");
  SaveXyzAsPath(s.context, chosen);
  EXPECT_EQ(ReadText(chosen), kSaved);
  EXPECT_EQ(s.viewer.shownFileName, chosen);
}

TEST(SaveFolder, IsTheUsersFolderAndNeverTheWorkFolder) {
  AppState app;
  app.CurrentFile = "/data/runs/path.xyz";
  EXPECT_EQ(SaveFolder(app), "/data/runs");
  EXPECT_EQ(SavePath(app, "copy.xyz"), "/data/runs/copy.xyz");
  EXPECT_EQ(SavePath(app, "/elsewhere/copy.xyz"), "/elsewhere/copy.xyz");
  app.CurrentFile = JoinPath(WorkFolder(), "viewvib.xyz");
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(SaveFolder(app), home);
}

TEST(SaveXyzAs, CancelWritesNothingAndABadPlaceIsReported) {
  Session s(kInput);
  s.dialogs.promptAnswers = {""};
  SaveXyzAs(s.context);
  EXPECT_TRUE(s.dialogs.messages.empty());
  EXPECT_EQ(s.busy.begins, 0);

  const std::string nowhere = JoinPath(JoinPath(s.dir.Path(), "missing"), "out.xyz");
  s.dialogs.promptAnswers = {nowhere};
  SaveXyzAs(s.context);
  EXPECT_EQ(s.dialogs.Texts(),
            std::vector<std::string>{"The file \"" + nowhere +
                                     "\" cannot be written: its directory does not exist. Any "
                                     "file of that name has been left as it was."});
  EXPECT_FALSE(FileExists(nowhere));
}

TEST(SaveImage, RedrawsThenWritesTheDrawingAsABitmap) {
  Session s(kInput);
  const std::string picture = JoinPath(s.dir.Path(), "shot.bmp");
  s.dialogs.promptAnswers = {picture};
  SaveImage(s.context);
  EXPECT_EQ(s.viewer.redraws, 1);
  ASSERT_EQ(s.dialogs.prompts.size(), 1U);
  EXPECT_EQ(s.dialogs.prompts[0].prompt, "Please enter a filename (optionally including a path)");
  EXPECT_EQ(s.dialogs.prompts[0].title, "Write file");
  EXPECT_EQ(s.dialogs.prompts[0].defaultText, "test2.bmp");
  EXPECT_TRUE(s.dialogs.messages.empty());
  EXPECT_EQ(ReadText(picture).substr(0, 2), "BM");
  const QImage written(QString::fromStdString(picture));
  EXPECT_EQ(written.size(), s.viewer.canvas.Image().size());
  EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32),
            s.viewer.canvas.Image().convertToFormat(QImage::Format_RGB32));
}

// The name's extension chooses the format; a name without a known one gets a bitmap.
TEST(SaveImage, WritesTheFormatTheNameAsksFor) {
  Session s(kInput);
  struct Case {
    const char* name;
    std::string signature;
  };
  const Case cases[] = {
      {"shot.png", "\x89PNG"},      {"shot.PNG", "\x89PNG"},
      {"shot.jpg", "\xff\xd8\xff"}, {"shot.jpeg", "\xff\xd8\xff"},
      {"shot.bmp", "BM"},           {"shot", "BM"},
      {"shot.gif", "BM"},           {"dots.png.d/shot", "BM"},
  };
  std::filesystem::create_directory(s.dir.File("dots.png.d"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string picture = s.dir.File(c.name);
    s.dialogs.promptAnswers = {picture};
    SaveImage(s.context);
    EXPECT_EQ(ReadText(picture).substr(0, c.signature.size()), c.signature);
    const QImage written(QString::fromStdString(picture));
    EXPECT_EQ(written.size(), s.viewer.canvas.Image().size());
  }
  EXPECT_TRUE(s.dialogs.messages.empty());
}

TEST(SaveImage, CancelWritesNothingAndAFailureIsReported) {
  Session s(kInput);
  s.dialogs.promptAnswers = {""};
  SaveImage(s.context);
  EXPECT_TRUE(s.dialogs.messages.empty());

  const std::string nowhere = JoinPath(JoinPath(s.dir.Path(), "missing"), "shot.bmp");
  s.dialogs.promptAnswers = {nowhere};
  SaveImage(s.context);
  EXPECT_EQ(s.dialogs.Texts(),
            std::vector<std::string>{"The picture could not be written to " + nowhere + "."});
}

}  // namespace
}  // namespace quorvel
