// Movies drawn off screen and encoded by ffmpeg, decoded back with ffprobe and ffmpeg: the
// frames in the chosen order at the drawn size and codec; cancelled or failed movies leave
// nothing behind and say why.
#include "viewer/Movie.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "PictureTestSupport.h"
#include "common/doubles/CountingMovieProgress.h"
#include "platform/Files.h"
#include "platform/ImageCanvas.h"

namespace quorvel {
namespace {

using test::Blob;
using test::DecodeFrames;
using test::FindColour;
using test::LoadedSession;
using test::ProbeMovie;

constexpr Colour kOxygen = MakeColour(240, 0, 0);

// Four steps of an oxygen atom moving right past two hydrogens that stay put.
constexpr const char* kMoving =
    "3\r\nstep 1\r\nO -2.0 0.0 0.0\r\nH 3.0 3.0 0.0\r\nH -3.0 -3.0 0.0\r\n"
    "3\r\nstep 2\r\nO -1.0 0.0 0.0\r\nH 3.0 3.0 0.0\r\nH -3.0 -3.0 0.0\r\n"
    "3\r\nstep 3\r\nO 0.0 0.0 0.0\r\nH 3.0 3.0 0.0\r\nH -3.0 -3.0 0.0\r\n"
    "3\r\nstep 4\r\nO 1.0 0.0 0.0\r\nH 3.0 3.0 0.0\r\nH -3.0 -3.0 0.0\r\n";

struct MovieFixture : LoadedSession, ::testing::Test {
  void SetUp() override {
    Load(kMoving);
    app.model.CurrentStep = 2;
  }

  MovieRequest Request(const std::string& name, MovieOrder order, std::int32_t cycles,
                       int width = 393, int height = 353) {
    MovieRequest r;
    r.frames = WholeSequence(app.model.StepCount);
    r.frames.order = order;
    r.frames.cycles = cycles;
    r.screen = DesignScreenFrame(app.model);
    r.width = width;
    r.height = height;
    r.encoding.target = dir.File(name);
    r.encoding.format = *MovieFormatOf(name);
    r.encoding.fps = 10;
    return r;
  }

  // The step each decoded frame shows, told by where the oxygen atom is.
  std::vector<std::int32_t> StepsShown(const std::vector<QImage>& frames, int width, int height) {
    std::vector<double> expected;
    const PictureLayout layout = LayoutPicture(DesignScreenFrame(app.model), width, height);
    for (std::int32_t s = 0; s < app.model.StepCount; ++s) {
      app.model.CurrentStep = s;
      ImageCanvas canvas(width, height);
      DrawPicture(app.model, settings, layout, kBlack, canvas);
      expected.push_back(FindColour(canvas.Image(), kOxygen).x);
    }
    std::vector<std::int32_t> shown;
    for (const QImage& frame : frames) {
      const Blob b = FindColour(frame, kOxygen, 60);
      std::int32_t best = -1;
      for (std::int32_t s = 0; s < app.model.StepCount; ++s)
        if (std::fabs(expected[static_cast<std::size_t>(s)] - b.x) < 3.0) best = s;
      shown.push_back(best);
    }
    return shown;
  }

  // A stand-in for ffmpeg: a script with the given body.
  std::string FakeEncoder(const std::string& body) {
    std::string path = dir.Write("fake-ffmpeg", "#!/bin/sh\n" + body + "\n");
    ::chmod(path.c_str(), 0755);
    return path;
  }

  // Frames larger than the pipe to the encoder, each of its own pattern of pixels.
  static QImage PatternFrame(int index, int width = 640, int height = 480) {
    QImage frame(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
      auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
      for (int x = 0; x < width; ++x)
        line[x] = qRgb((x + index * 37) % 256, (y + index * 11) % 256, (x * y + index) % 256);
    }
    return frame;
  }

  static std::string Bytes(const QImage& frame) {
    std::string bytes;
    for (int y = 0; y < frame.height(); ++y)
      bytes.append(reinterpret_cast<const char*>(frame.constScanLine(y)),
                   static_cast<std::size_t>(frame.width()) * 4);
    return bytes;
  }

  // An encoder that keeps its raw input in the file "raw" and writes a token movie.
  std::string RecordingEncoder(const std::string& before = "") {
    return FakeEncoder(before + "cat > \"" + dir.File("raw") +
                       "\"\nfor last; do :; done\necho movie > \"$last\"");
  }

  std::vector<std::string> LeftInDirectory() {
    std::vector<std::string> names = dir.Names();
    std::erase(names, "molecule.xyz");
    std::erase(names, "fake-ffmpeg");
    std::erase(names, "raw");
    std::erase(names, "go");
    return names;
  }

  DisplaySettings settings;
};

TEST_F(MovieFixture, Mp4PingPongDecodesToEveryFrameInOrderAtAnEvenSize) {
  CountingMovieProgress counter;
  const MovieRequest request = Request("path.mp4", MovieOrder::PingPong, 2);
  const MovieResult result = WriteMovie(app.model, settings, request, counter);
  ASSERT_EQ(result.outcome, MovieResult::Outcome::Made) << result.message;
  EXPECT_EQ(result.frames, 12);  // 1 2 3 4 3 2, twice
  EXPECT_EQ(counter.calls.size(), 12u);
  EXPECT_EQ(counter.total, 12);
  EXPECT_EQ(app.model.CurrentStep, 2) << "the step shown is the same afterwards";

  const test::Probe probe = ProbeMovie(request.encoding.target);
  EXPECT_EQ(probe.codec, "h264");
  EXPECT_EQ(probe.pixelFormat, "yuv420p");
  // Odd sides get a column and a row of the background; the picture keeps the size asked.
  EXPECT_EQ(probe.width, 394);
  EXPECT_EQ(probe.height, 354);
  EXPECT_EQ(probe.frames, 12);
  EXPECT_EQ(result.width, 393);
  EXPECT_EQ(result.height, 353);
  EXPECT_EQ(result.frameWidth, 394);
  EXPECT_EQ(result.frameHeight, 354);

  const auto frames = DecodeFrames(request.encoding.target, 394, 354);
  EXPECT_EQ(StepsShown(frames, 393, 353),
            (std::vector<std::int32_t>{0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1}));
  ASSERT_FALSE(frames.empty());
  int brightest = 0;
  for (int y = 0; y < 354; ++y) brightest = std::max(brightest, qGray(frames[0].pixel(393, y)));
  for (int x = 0; x < 394; ++x) brightest = std::max(brightest, qGray(frames[0].pixel(x, 353)));
  EXPECT_LT(brightest, 40) << "the padding is the black background";
  EXPECT_EQ(LeftInDirectory(), std::vector<std::string>{"path.mp4"});
}

TEST_F(MovieFixture, GifLoopOfARangeWithSkipLoopsForever) {
  CountingMovieProgress counter;
  MovieRequest request = Request("path.gif", MovieOrder::Loop, 3, 201, 181);
  request.frames.from = 1;
  request.frames.to = 4;
  request.frames.skip = 2;  // steps 1 and 3
  const MovieResult result = WriteMovie(app.model, settings, request, counter);
  ASSERT_EQ(result.outcome, MovieResult::Outcome::Made) << result.message;

  const test::Probe probe = ProbeMovie(request.encoding.target);
  EXPECT_EQ(probe.codec, "gif");
  EXPECT_EQ(probe.width, 201) << "a GIF keeps odd sides";
  EXPECT_EQ(probe.height, 181);
  EXPECT_EQ(probe.frames, 6);
  const auto frames = DecodeFrames(request.encoding.target, 201, 181);
  EXPECT_EQ(StepsShown(frames, 201, 181), (std::vector<std::int32_t>{0, 2, 0, 2, 0, 2}));
  EXPECT_NE(test::Slurp(request.encoding.target).find("NETSCAPE2.0"), std::string::npos)
      << "the GIF carries the looping extension";
}

TEST_F(MovieFixture, ACancelledMovieLeavesNothingAndKeepsAnOldFile) {
  const std::string old = dir.Write("path.mp4", "an older movie");
  CountingMovieProgress counter(3);
  const MovieResult result =
      WriteMovie(app.model, settings, Request("path.mp4", MovieOrder::Loop, 5), counter);
  EXPECT_EQ(result.outcome, MovieResult::Outcome::Cancelled);
  EXPECT_EQ(result.message, kMovieCancelled);
  EXPECT_EQ(counter.calls, (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(test::Slurp(old), "an older movie");
  EXPECT_EQ(LeftInDirectory(), std::vector<std::string>{"path.mp4"});
  EXPECT_EQ(app.model.CurrentStep, 2);
}

TEST_F(MovieFixture, AWriteProtectedMovieIsKept) {
  const std::string old = dir.Write("path.gif", "protected");
  ::chmod(old.c_str(), 0444);
  CountingMovieProgress counter;
  const MovieResult result =
      WriteMovie(app.model, settings, Request("path.gif", MovieOrder::Once, 1), counter);
  EXPECT_EQ(result.outcome, MovieResult::Outcome::Failed);
  EXPECT_EQ(result.message, "The movie \"" + old +
                                "\" cannot be written: it is write-protected, or you may not "
                                "write it.");
  EXPECT_EQ(test::Slurp(old), "protected");
  EXPECT_EQ(LeftInDirectory(), std::vector<std::string>{"path.gif"});
}

TEST_F(MovieFixture, MissingFfmpegSaysSoAndWritesNothing) {
  MovieRequest request = Request("path.mp4", MovieOrder::Once, 1);
  request.encoding.program = dir.File("no-ffmpeg-here");
  CountingMovieProgress counter;
  const MovieResult result = WriteMovie(app.model, settings, request, counter);
  EXPECT_EQ(result.outcome, MovieResult::Outcome::Failed);
  EXPECT_EQ(result.message, "The movie needs ffmpeg, which could not be started (" +
                                request.encoding.program +
                                " was not found or cannot run). Install ffmpeg and try again.");
  EXPECT_TRUE(counter.calls.empty());
  EXPECT_TRUE(LeftInDirectory().empty());
}

TEST_F(MovieFixture, FfmpegFailingAtTheEndGivesItsLastErrorLine) {
  MovieRequest request = Request("path.gif", MovieOrder::Once, 1);
  // Reads every frame, writes part of a movie, complains and fails.
  request.encoding.program = FakeEncoder(
      "cat > /dev/null\nfor last; do :; done\necho partial > \"$last\"\n"
      "echo 'first complaint' >&2\necho 'Conversion failed!' >&2\necho '  ' >&2\nexit 1");
  CountingMovieProgress counter;
  const MovieResult result = WriteMovie(app.model, settings, request, counter);
  EXPECT_EQ(result.outcome, MovieResult::Outcome::Failed);
  EXPECT_EQ(result.message, "ffmpeg could not make the movie: Conversion failed!");
  EXPECT_EQ(result.frames, 4);
  EXPECT_TRUE(LeftInDirectory().empty()) << "the partial movie is removed";
}

// ffmpeg reads "pipe:x/old.gif" as its pipe protocol: the movie went nowhere, success was
// reported and the old GIF became empty. Every name reaches ffmpeg as a file.
TEST_F(MovieFixture, AFolderNamedLikeAProtocolIsAFolder) {
  const std::string before = CurrentDirectory();
  ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
  ASSERT_EQ(::mkdir("pipe:x", 0755), 0);
  dir.Write("pipe:x/old.gif", "an older movie");
  MovieRequest request = Request("path.gif", MovieOrder::Once, 1, 61, 41);
  request.encoding.target = "pipe:x/old.gif";
  CountingMovieProgress counter;
  const MovieResult result = WriteMovie(app.model, settings, request, counter);
  ASSERT_EQ(::chdir(before.c_str()), 0);
  ASSERT_EQ(result.outcome, MovieResult::Outcome::Made) << result.message;
  EXPECT_EQ(ProbeMovie(dir.File("pipe:x/old.gif")).frames, 4);
}

// Until ffmpeg has finished, the movie is readable by the user alone; a movie ffmpeg ended
// without writing never replaces the old one.
TEST_F(MovieFixture, TheUnfinishedMovieIsTheUsersAloneAndAnEmptyOneIsRefused) {
  const std::string old = dir.Write("path.gif", "an older movie");
  MovieRequest request = Request("path.gif", MovieOrder::Once, 1);
  request.encoding.program = FakeEncoder(
      "cat > /dev/null\nfor last; do :; done\n"
      "echo \"$last\" > \"" +
      dir.File("argument") +
      "\"\n"
      "stat -c %a \"$last\" > \"" +
      dir.File("mode") + "\"\nexit 0");
  CountingMovieProgress counter;
  const MovieResult result = WriteMovie(app.model, settings, request, counter);
  EXPECT_EQ(result.outcome, MovieResult::Outcome::Failed);
  EXPECT_EQ(result.message, "ffmpeg ended without writing the movie " + old + ".");
  EXPECT_TRUE(test::Slurp(dir.File("argument")).starts_with(dir.Path() + "/.path.gif."));
  EXPECT_EQ(test::Slurp(dir.File("mode")), "600\n");
  EXPECT_EQ(test::Slurp(old), "an older movie");
}

TEST_F(MovieFixture, FfmpegStoppingWhileFramesComeInStopsTheMovie) {
  MovieRequest request = Request("path.mp4", MovieOrder::Loop, 50);
  request.encoding.program =
      FakeEncoder("echo 'Invalid data found when processing input' >&2\nexit 1");
  CountingMovieProgress counter;
  const MovieResult result = WriteMovie(app.model, settings, request, counter);
  EXPECT_EQ(result.outcome, MovieResult::Outcome::Failed);
  EXPECT_EQ(result.message,
            "ffmpeg could not make the movie: Invalid data found when processing input");
  EXPECT_LT(result.frames, 200) << "no frames are drawn for an encoder that has gone";
  EXPECT_TRUE(LeftInDirectory().empty());
  EXPECT_EQ(app.model.CurrentStep, 2);
}

TEST_F(MovieFixture, RealFfmpegRefusingTheSizeIsReportedInItsWords) {
  // The movie writer never asks for this; the encoder on its own shows ffmpeg's reason.
  MovieEncoding encoding;
  encoding.target = dir.File("odd.mp4");
  encoding.width = 5;
  encoding.height = 5;
  MovieEncoder encoder(encoding);
  ASSERT_TRUE(encoder.Start()) << encoder.Error();
  QImage frame(5, 5, QImage::Format_RGB32);
  frame.fill(Qt::red);
  encoder.AddFrame(frame);
  EXPECT_FALSE(encoder.Finish());
  EXPECT_EQ(encoder.Error().rfind("ffmpeg could not make the movie: ", 0), 0u) << encoder.Error();
  EXPECT_NE(encoder.Error().find("width or height"), std::string::npos) << encoder.Error();
  EXPECT_TRUE(LeftInDirectory().empty());
}

TEST_F(MovieFixture, TheEncoderGetsEveryFrameWholeAndInOrder) {
  MovieEncoding encoding;
  encoding.target = dir.File("path.mp4");
  encoding.width = 640;
  encoding.height = 480;
  encoding.program = RecordingEncoder();
  MovieEncoder encoder(encoding);
  ASSERT_TRUE(encoder.Start()) << encoder.Error();
  std::string expected;
  for (int i = 0; i < 12; ++i) {
    const QImage frame = PatternFrame(i);
    expected += Bytes(frame);
    ASSERT_TRUE(encoder.AddFrame(frame)) << encoder.Error();
  }
  ASSERT_TRUE(encoder.Finish()) << encoder.Error();
  const std::string raw = test::Slurp(dir.File("raw"));
  ASSERT_EQ(raw.size(), expected.size());
  EXPECT_TRUE(raw == expected) << "a frame was changed, lost or moved";
  EXPECT_EQ(test::Slurp(dir.File("path.mp4")), "movie\n");
}

// The frames a movie hands over are the pictures as drawn, padded to an even size, step by step.
TEST_F(MovieFixture, AMovieHandsOverThePicturesAsDrawn) {
  MovieRequest request = Request("path.mp4", MovieOrder::PingPong, 2, 393, 353);
  request.encoding.program = RecordingEncoder();
  CountingMovieProgress counter;
  const MovieResult result = WriteMovie(app.model, settings, request, counter);
  ASSERT_EQ(result.outcome, MovieResult::Outcome::Made) << result.message;
  const PictureLayout layout = LayoutPicture(request.screen, 393, 353);
  std::string expected;
  for (const std::int32_t step : MovieFrameSteps(request.frames, app.model.StepCount)) {
    app.model.CurrentStep = step;
    ImageCanvas canvas(393, 353);
    DrawPicture(app.model, settings, layout, kBlack, canvas);
    QImage frame(394, 354, QImage::Format_RGB32);
    frame.fill(Qt::black);
    for (int y = 0; y < 353; ++y)
      std::memcpy(frame.scanLine(y), canvas.Image().constScanLine(y), 393 * 4);
    expected += Bytes(frame);
  }
  EXPECT_EQ(result.frames, 12);
  const std::string raw = test::Slurp(dir.File("raw"));
  ASSERT_EQ(raw.size(), expected.size());
  EXPECT_TRUE(raw == expected);
}

// The next frame is drawn while ffmpeg is still busy with the last: handing one over does not
// wait for ffmpeg to read it. This encoder reads nothing until told to, and gives up after a
// while, so a frame handed over only once it is read fails the movie.
TEST_F(MovieFixture, AFrameIsTakenWhileTheEncoderIsBusy) {
  MovieEncoding encoding;
  encoding.target = dir.File("path.mp4");
  encoding.width = 640;
  encoding.height = 480;
  encoding.program = RecordingEncoder("i=0\nwhile [ ! -e \"" + dir.File("go") +
                                      "\" ]; do i=$((i+1)); [ $i -gt 3000 ] && exit 3; "
                                      "sleep 0.01; done\n");
  MovieEncoder encoder(encoding);
  ASSERT_TRUE(encoder.Start()) << encoder.Error();
  const QImage frame = PatternFrame(3);
  EXPECT_TRUE(encoder.AddFrame(frame)) << encoder.Error();
  dir.Write("go", "");
  ASSERT_TRUE(encoder.Finish()) << encoder.Error();
  EXPECT_TRUE(test::Slurp(dir.File("raw")) == Bytes(frame));
}

// Cancel while ffmpeg takes nothing: the movie stops at once and leaves nothing.
TEST_F(MovieFixture, AbandoningAStuckEncoderStopsItAndLeavesNothing) {
  MovieEncoding encoding;
  encoding.target = dir.File("path.mp4");
  encoding.width = 640;
  encoding.height = 480;
  encoding.program = FakeEncoder("exec sleep 600");
  MovieEncoder encoder(encoding);
  ASSERT_TRUE(encoder.Start()) << encoder.Error();
  EXPECT_TRUE(encoder.AddFrame(PatternFrame(0)));
  EXPECT_TRUE(encoder.AddFrame(PatternFrame(1)));
  encoder.Abandon();
  EXPECT_FALSE(encoder.AddFrame(PatternFrame(2)));
  EXPECT_FALSE(encoder.Finish());
  EXPECT_TRUE(LeftInDirectory().empty());
}

TEST_F(MovieFixture, BadRequestsAreRefusedBeforeFfmpegStarts) {
  struct Case {
    int width, height, fps;
    std::int32_t to;
    const char* message;
  };
  const Case cases[] = {
      {8194, 100, 25, 4,
       "A picture is 1 to 8192 pixels wide and high; 8194 x 100 cannot be drawn."},
      {0, 100, 25, 4, "A picture is 1 to 8192 pixels wide and high; 0 x 100 cannot be drawn."},
      {100, 100, 0, 4, "The frame rate is 1 to 60 frames a second."},
      {100, 100, 61, 4, "The frame rate is 1 to 60 frames a second."},
      {100, 100, 25, 5,
       "The steps of the movie run from 1 to 4, with the first no later than the last."},
  };
  for (const Case& c : cases) {
    MovieRequest request = Request("path.mp4", MovieOrder::Once, 1, c.width, c.height);
    request.encoding.fps = c.fps;
    request.frames.to = c.to;
    request.encoding.program = dir.File("never-started");
    CountingMovieProgress counter;
    const MovieResult result = WriteMovie(app.model, settings, request, counter);
    EXPECT_EQ(result.outcome, MovieResult::Outcome::Failed);
    EXPECT_EQ(result.message, c.message);
  }
  EXPECT_TRUE(LeftInDirectory().empty());
}

}  // namespace
}  // namespace quorvel
