// "&Save XYZ File", "Save XYZ &As" and "Save &Image": what is written where, the prompts, and
// that a failed save reports itself and leaves the old file as it was.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "EditingTestSupport.h"
#include "analysis/SaveXyz.h"
#include "analysis/StepEditing.h"
#include "analysis/XyzOutput.h"
#include "viewer/ViewTransform.h"

namespace quorvel {
namespace {

using editing_test::Atom;
using editing_test::Block;
using editing_test::FileSizeLimit;
using editing_test::ReadText;
using editing_test::Session;

// Charges in the file; the saved form carries none.
const std::string kInput = Block("first", {"C -1 0 0 .25", "O 1 0 0 -.25"}) +
                           Block("second", {"C -1 0 0 .25", "O 1.5 0 0 -.25"});

const char* const kSaved =
    " 2 \r\nfirst\r\n"
    "C             -1.25          0             0 \r\n"
    "O              .75           0             0 \r\n"
    " 2 \r\nsecond\r\n"
    "C             -1.25          0             0 \r\n"
    "O              1.25          0             0 \r\n";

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

TEST(SaveXyzFile, RightAfterAnInsertionWritesTheTemporaryFile) {
  Session s(kInput);
  const std::string input = s.app.CurrentFile;
  s.dialogs.promptAnswers = {"1"};
  InsertSteps(s.context);
  ASSERT_EQ(s.app.CurrentFile, s.TempFile());
  TranslateView(s.app.model, 0, 2, 0);
  SaveXyzFile(s.context);
  const std::vector<std::string> lines = editing_test::Lines(ReadText(s.TempFile()));
  ASSERT_EQ(lines.size(), 12U);
  EXPECT_EQ(lines[2], "C             -1.25          2             0 ");
  EXPECT_EQ(ReadText(input), kInput);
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
            std::vector<std::string>{"The file " + s.app.CurrentFile +
                                     " could not be written: File too large (error 27). Any "
                                     "file of that name has been left as it was."});
  EXPECT_EQ(s.busy.depth, 0);
}

TEST(SaveXyzAs, WritesUnderTheNameGivenAndKeepsCurrentFile) {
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
  EXPECT_EQ(s.app.CurrentFile, JoinPath(s.dir.Path(), "input.xyz"));
  EXPECT_EQ(ReadText(s.app.CurrentFile), kInput);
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
            std::vector<std::string>{"The file " + nowhere +
                                     " could not be written: its directory does not exist (error "
                                     "53). Any file of that name has been left as it was."});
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
