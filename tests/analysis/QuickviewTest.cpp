// Quickview's capture: the questions, the skip rule with its extra last frame, the frame files
// and their clean-up, where the frames go when the work directory cannot be written, and
// what a frame that cannot be written or read back leaves behind.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "EditingTestSupport.h"
#include "analysis/Quickview.h"
#include "common/doubles/RecordingQuickviewPlayer.h"

namespace quorvel {
namespace {

using test::Atom;
using test::Block;
using test::Session;

// 1-based step numbers of the frames, as the user sees them.
std::vector<std::int32_t> FrameStepNumbers(std::int32_t steps, std::int64_t skip) {
  std::vector<std::int32_t> numbers;
  for (std::int32_t s : QuickviewFrameSteps(steps, skip)) numbers.push_back(s + 1);
  return numbers;
}

std::vector<std::int32_t> Range(std::int32_t first, std::int32_t last, std::int32_t by) {
  std::vector<std::int32_t> v;
  for (std::int32_t i = first; i <= last; i += by) v.push_back(i);
  return v;
}

std::vector<std::int32_t> Plus(std::vector<std::int32_t> v, std::int32_t last) {
  v.push_back(last);
  return v;
}

TEST(QuickviewFrames, EveryKthStepAndTheFinalStepWheneverFramesAreFewerThanSteps) {
  struct Case {
    std::int32_t steps;
    std::int64_t skip;
    std::vector<std::int32_t> frames;
  } cases[] = {
      {40, 2, Plus(Range(1, 39, 2), 40)},  // 21 frames
      {31, 2, Plus(Range(1, 31, 2), 31)},  // 17 frames: step 31 twice
      {5, 1, Range(1, 5, 1)},
      {5, 9, {1, 5}},
      {1, 1, {1}},
      {1, 4, {1}},
      {3, std::numeric_limits<std::int64_t>::max(), {1, 3}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FrameStepNumbers(c.steps, c.skip), c.frames) << c.steps << " by " << c.skip;
}

TEST(QuickviewFrames, SuggestedSkipAimsAtThirtyFrames) {
  EXPECT_EQ(SkipDefaultText(40), " 2");
  EXPECT_EQ(SkipDefaultText(29), " 1");
  EXPECT_EQ(SkipDefaultText(30), " 2");
  EXPECT_EQ(SkipDefaultText(100000), " 3334");
  EXPECT_EQ(SkipPromptText(40),
            "Please enter a skip value. There are 40 in current file (Max. number of frames is "
            "30)");
}

TEST(QuickviewFrames, SkipAnswersRoundToTheNearestWholeNumber) {
  struct Case {
    const char* answer;
    SkipAnswer::Kind kind;
    std::int64_t skip;
  } cases[] = {
      {"2.6", SkipAnswer::Kind::Skip, 3},   {"2.5", SkipAnswer::Kind::Skip, 2},
      {"3.5", SkipAnswer::Kind::Skip, 4},   {" 1", SkipAnswer::Kind::Skip, 1},
      {"1.4", SkipAnswer::Kind::Skip, 1},   {"0.4", SkipAnswer::Kind::Error, 0},
      {"0.99", SkipAnswer::Kind::Error, 0}, {"-2", SkipAnswer::Kind::Error, 0},
      {"abc", SkipAnswer::Kind::Error, 0},  {" ", SkipAnswer::Kind::Error, 0},
      {"", SkipAnswer::Kind::Cancelled, 0},
  };
  for (const Case& c : cases) {
    const SkipAnswer a = ReadSkipAnswer(c.answer);
    EXPECT_EQ(a.kind, c.kind) << c.answer;
    if (c.kind == SkipAnswer::Kind::Skip) {
      EXPECT_EQ(a.skip, c.skip) << c.answer;
    }
  }
}

// Five steps of a carbon moving to the right, so frames of different steps differ.
std::string MovingCarbon() {
  std::string text;
  for (int s = 1; s <= 5; ++s)
    text += Block("step " + std::to_string(s), {Atom("C", s - 3, 0, 0), Atom("O", 0, 1.5, 0)});
  return text;
}

QuickviewPlayerFactory Factory(RecordingQuickviewPlayer::Record& record, Session& session) {
  return [&record, &session] {
    return std::make_unique<RecordingQuickviewPlayer>(record, session.viewer, session.progress,
                                                      session.busy);
  };
}

TEST(QuickviewCapture, SavesPlaysAndCleansUp) {
  Session s(MovingCarbon());
  s.app.model.CurrentStep = 2;
  const LogicalFrame frameBefore = s.viewer.canvas.Frame();
  s.dialogs.answers = {Answer::Yes};
  s.dialogs.promptAnswers = {"2"};
  RecordingQuickviewPlayer::Record played;
  Quickview(s.context, Factory(played, s));

  ASSERT_EQ(s.dialogs.messages.size(), 1U);
  const MessageRequest& question = s.dialogs.messages[0];
  EXPECT_EQ(question.text,
            "Quickdraw will save each image in turn, and then load them into memory, and display "
            "them");
  EXPECT_EQ(question.title, "Quickview");
  EXPECT_EQ(question.buttons, MessageButtons::YesNo);
  EXPECT_EQ(question.icon, MessageIcon::Question);
  ASSERT_EQ(s.dialogs.prompts.size(), 1U);
  EXPECT_EQ(s.dialogs.prompts[0].title, "Skip Value");
  EXPECT_EQ(s.dialogs.prompts[0].prompt, SkipPromptText(5));
  EXPECT_EQ(s.dialogs.prompts[0].defaultText, " 1");

  // Steps 1, 3, 5 and the extra frame of step 5.
  std::vector<std::string> names;
  for (int f = 1; f <= 4; ++f) names.push_back(JoinPath(s.dir.Path(), FrameFileName(f)));
  EXPECT_EQ(played.paths, names);
  ASSERT_EQ(played.images.size(), 4U);
  for (const QImage& image : played.images) EXPECT_EQ(image.size(), QSize(288, 288));
  EXPECT_NE(played.images[0], played.images[1]);
  EXPECT_NE(played.images[1], played.images[2]);
  EXPECT_EQ(played.images[2], played.images[3]);

  EXPECT_EQ(s.progress.texts,
            (std::vector<std::string>{
                "Saving frame # ", "Saving frame # 1 (5)", "Saving frame # 3 (5)",
                "Saving frame # 5 (5)", "Saving frame # 5 (5)", "loading frame # ",
                "loading frame # 2 (4)", "loading frame # 3 (4)", "loading frame # 4 (4)"}));
  EXPECT_TRUE(played.played);
  EXPECT_TRUE(played.allFilesThereWhilePlaying);
  EXPECT_EQ(played.pictureWhilePlaying, (PixelSize{288, 288}));
  EXPECT_FALSE(played.progressVisibleWhilePlaying);
  EXPECT_EQ(played.busyWhilePlaying, 0);
  EXPECT_TRUE(played.timersHeldWhilePlaying);

  // Afterwards: no frame files, the drawing area as it was, the step that was on screen.
  for (const std::string& name : names) EXPECT_FALSE(FileExists(name)) << name;
  EXPECT_EQ(s.viewer.PictureSize(), (PixelSize{400, 300}));
  const LogicalFrame frameAfter = s.viewer.canvas.Frame();
  EXPECT_EQ(frameAfter.left, frameBefore.left);
  EXPECT_EQ(frameAfter.top, frameBefore.top);
  EXPECT_EQ(frameAfter.width, frameBefore.width);
  EXPECT_EQ(frameAfter.height, frameBefore.height);
  EXPECT_EQ(s.Model().CurrentStep, 2);
  ASSERT_GE(s.viewer.log.size(), 2U);
  EXPECT_EQ(s.viewer.log[s.viewer.log.size() - 2], "ShowStep 2");
  EXPECT_EQ(s.viewer.log.back(), "ReleaseTimers");
  EXPECT_EQ(s.busy.depth, 0);
}

TEST(QuickviewCapture, NoAnswersAndBadSkipsDoNothing) {
  struct Case {
    Answer question;
    const char* skip;
    std::vector<std::string> messages;  // after the question
  } cases[] = {
      {Answer::No, "2", {}},
      {Answer::Yes, "", {}},
      {Answer::Yes, "0.4", {"Error in skip number"}},
      {Answer::Yes, "none", {"Error in skip number"}},
  };
  for (const Case& c : cases) {
    Session s(MovingCarbon());
    s.dialogs.answers = {c.question};
    s.dialogs.promptAnswers = {c.skip};
    RecordingQuickviewPlayer::Record played;
    bool made = false;
    Quickview(s.context, [&] {
      made = true;
      return std::make_unique<RecordingQuickviewPlayer>(played, s.viewer, s.progress, s.busy);
    });
    std::vector<std::string> texts = s.dialogs.Texts();
    texts.erase(texts.begin());
    EXPECT_EQ(texts, c.messages) << c.skip;
    EXPECT_EQ(s.dialogs.prompts.size(), c.question == Answer::Yes ? 1U : 0U) << c.skip;
    EXPECT_FALSE(made) << c.skip;
    EXPECT_EQ(s.busy.begins, 0) << c.skip;
    EXPECT_TRUE(s.viewer.log.empty()) << c.skip;
    EXPECT_FALSE(FileExists(JoinPath(s.dir.Path(), "kwfr1.bmp"))) << c.skip;
  }
}

TEST(QuickviewCapture, FramesGoToATemporaryDirectoryWhenTheWorkDirectoryCannotBeWritten) {
  Session s(MovingCarbon());
  s.context.workDirectory = JoinPath(s.dir.Path(), "not there");
  s.dialogs.answers = {Answer::Yes};
  s.dialogs.promptAnswers = {"1"};
  RecordingQuickviewPlayer::Record played;
  Quickview(s.context, Factory(played, s));
  ASSERT_EQ(played.paths.size(), 5U);
  ASSERT_TRUE(played.played);
  const std::string directory = played.paths[0].substr(0, played.paths[0].rfind('/'));
  EXPECT_NE(directory, s.context.workDirectory);
  EXPECT_EQ(played.paths[4], JoinPath(directory, "kwfr5.bmp"));
  EXPECT_TRUE(played.allFilesThereWhilePlaying);
  EXPECT_EQ(s.dialogs.Texts().size(), 1U);  // the question only
  // The frames and the directory made for them are gone.
  for (const std::string& p : played.paths) EXPECT_FALSE(FileExists(p));
  EXPECT_FALSE(std::filesystem::exists(directory));
}

TEST(QuickviewCapture, AFrameThatCannotBeWrittenOrReadStopsAndCleansUp) {
  struct Case {
    const char* failWrite;
    std::size_t failRead;
    std::size_t framesLoaded;
    std::string message;  // the file named after "The Quickview frame "
  } cases[] = {
      {"kwfr3.bmp", 0, 0, "kwfr3.bmp could not be written."},
      {"kwfr1.bmp", 0, 0, "kwfr1.bmp could not be written."},
      {"", 2, 2, "kwfr2.bmp could not be read back."},
  };
  for (const Case& c : cases) {
    Session s(MovingCarbon());
    s.app.model.CurrentStep = 3;
    s.viewer.canvas.failName = c.failWrite;
    s.dialogs.answers = {Answer::Yes};
    s.dialogs.promptAnswers = {"1"};
    RecordingQuickviewPlayer::Record played;
    played.failAt = c.failRead;
    Quickview(s.context, Factory(played, s));

    const std::vector<std::string> texts = s.dialogs.Texts();
    ASSERT_EQ(texts.size(), 2U) << c.message;
    // A first frame that cannot be written anywhere names the work directory.
    EXPECT_EQ(texts[1], "The Quickview frame " + JoinPath(s.dir.Path(), c.message));
    EXPECT_EQ(played.paths.size(), c.framesLoaded) << c.message;
    EXPECT_FALSE(played.played) << c.message;
    for (int f = 1; f <= 5; ++f)
      EXPECT_FALSE(FileExists(JoinPath(s.dir.Path(), FrameFileName(f)))) << f << c.message;
    EXPECT_FALSE(s.progress.Visible()) << c.message;
    EXPECT_EQ(s.busy.depth, 0) << c.message;
    EXPECT_EQ(s.viewer.PictureSize(), (PixelSize{400, 300})) << c.message;
    EXPECT_EQ(s.Model().CurrentStep, 3) << c.message;
  }
}

}  // namespace
}  // namespace quorvel
