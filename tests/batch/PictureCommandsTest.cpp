// `picture` and `movie`: the viewer's drawing of a file at a chosen size, and movies of it
// decoded back with ffprobe; their options, defaults and refusals.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QString>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "common/TempFiles.h"
#include "platform/Files.h"
#include "viewer/PictureTestSupport.h"

namespace quorvel {
namespace {

using test::Batch;
using test::BatchRun;
using test::ProbeMovie;

std::string Ethane() { return JoinPath(QUORVEL_EXAMPLES_DIR, "ethane_rotation.xyz"); }

QImage Picture(const std::string& path) { return QImage(QString::fromStdString(path)); }

int LitPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) > 200) ++n;
  return n;
}

struct PictureCommands : ::testing::Test {
  test::TempDir dir;
};

TEST_F(PictureCommands, APictureHasTheDrawingAreasSizeUnlessToldAndTakesTheViewOptions) {
  const std::string plain = dir.File("plain.png"), labelled = dir.File("labels.png");
  BatchRun run = Batch({"picture", Ethane(), "3", plain});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, plain + ": 393 x 353\n");
  EXPECT_EQ(Picture(plain).size(), QSize(393, 353));
  EXPECT_EQ(Picture(plain).pixel(0, 0) | 0xFF000000u, qRgb(0, 0, 0));

  run = Batch({"picture", Ethane(), "3", labelled, "--labels", "--size", "786x706"});
  ASSERT_EQ(run.status, 0) << run.err;
  const QImage big = Picture(labelled);
  EXPECT_EQ(big.size(), QSize(786, 706));
  const int withoutLabels = LitPixels(Picture(plain)) * 4;  // the same drawing, twice as fine
  EXPECT_GT(LitPixels(big), withoutLabels * 1.1) << "the labels are drawn";

  const std::string white = dir.File("white.svg");
  run = Batch({"picture", Ethane(), "1", white, "--background", "white", "--mode", "none"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(test::Slurp(white).find("<svg"), std::string::npos);
}

// Inside a flat disc every pixel equals its neighbours; inside a lit sphere the colour changes
// from pixel to pixel. The fraction of painted pixels, away from any edge, that differ from
// the next one to the right or below.
double VaryingInside(const QImage& image) {
  auto painted = [&](int x, int y) { return (image.pixel(x, y) & 0xFFFFFFu) != 0; };
  int inside = 0, varying = 0;
  for (int y = 2; y < image.height() - 2; ++y)
    for (int x = 2; x < image.width() - 2; ++x) {
      if (!(painted(x, y) && painted(x + 2, y) && painted(x - 2, y) && painted(x, y + 2) &&
            painted(x, y - 2)))
        continue;
      ++inside;
      const QRgb c = image.pixel(x, y);
      varying += image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c ? 1 : 0;
    }
  return inside > 0 ? static_cast<double>(varying) / inside : 0.0;
}

// Shaded in a picture and a movie: the atoms lie where Slow puts them, lit instead of flat.
TEST_F(PictureCommands, AShadedPictureHasLitSpheresWhereSlowHasDiscs) {
  const std::string slow = dir.File("slow.png"), shaded = dir.File("shaded.png");
  BatchRun run = Batch({"picture", Ethane(), "1", slow, "--size", "400x400", "--mode", "slow"});
  ASSERT_EQ(run.status, 0) << run.err;
  run = Batch({"picture", Ethane(), "1", shaded, "--size", "400x400", "--mode", "shaded"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, shaded + ": 400 x 400\n");
  const QImage flat = Picture(slow), lit = Picture(shaded);
  ASSERT_EQ(lit.size(), QSize(400, 400));
  int flatCovered = 0, coveredBoth = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x) {
      const bool onFlat = (flat.pixel(x, y) & 0xFFFFFFu) != 0;
      const bool onLit = (lit.pixel(x, y) & 0xFFFFFFu) != 0;
      flatCovered += onFlat ? 1 : 0;
      coveredBoth += onLit && onFlat ? 1 : 0;
    }
  ASSERT_GT(flatCovered, 2000);
  EXPECT_GT(coveredBoth, flatCovered * 9 / 10) << "the shaded atoms lie where the discs lie";
  EXPECT_LT(VaryingInside(flat), 0.2);
  EXPECT_GT(VaryingInside(lit), 0.6);

  const std::string gif = dir.File("shaded.gif");
  run = Batch({"movie", Ethane(), gif, "--size", "120x100", "--mode", "shaded", "--to", "3"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ProbeMovie(gif).codec, "gif");
}

TEST_F(PictureCommands, BadPictureRequestsAreRefusedWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const std::string out = dir.File("p.png");
  const Case cases[] = {
      {{"picture", Ethane(), "13", out},
       1,
       "quorvel-batch: step 13 is out of range; the file has 12 steps (1 to 12)\n"},
      {{"picture", Ethane(), "1", dir.File("p.bmp")},
       2,
       "quorvel-batch: the picture's name must end in .png or .svg\n"},
      {{"picture", Ethane(), "1", out, "--size", "8193x10"},
       2,
       "quorvel-batch: --size takes WIDTHxHEIGHT, each 1 to 8192, not \"8193x10\"\n"},
      {{"picture", Ethane(), "1", out, "--mode", "fast"},
       2,
       "quorvel-batch: --mode takes none, quick, slow or shaded, not \"fast\"\n"},
      {{"picture", Ethane(), "1", out, "--fps", "10"},
       2,
       "quorvel-batch: unknown option \"--fps\" for picture\n"},
      {{"picture", Ethane(), "1", out, "--size"}, 2, "quorvel-batch: --size needs a value\n"},
  };
  for (const Case& c : cases) {
    const BatchRun run = Batch(c.args);
    EXPECT_EQ(run.status, c.status) << c.args.back();
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_TRUE(dir.Names().empty());
}

TEST_F(PictureCommands, APingPongGifOfEthaneHasTwoPassesOfItsSteps) {
  const std::string out = dir.File("ethane.gif");
  const BatchRun run = Batch({"movie", Ethane(), out, "--order", "pong", "--cycles", "2", "--size",
                              "201x151", "--fps", "10"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind(out + ": 44 frames, 201 x 151, drawing ", 0), 0u) << run.out;
  const test::Probe probe = ProbeMovie(out);
  EXPECT_EQ(probe.codec, "gif");
  EXPECT_EQ(probe.frames, 2 * 2 * (12 - 1));
  EXPECT_EQ(probe.width, 201);
  EXPECT_EQ(probe.height, 151);
}

TEST_F(PictureCommands, AnMp4OfARangeWithSkipAtTheDefaultSize) {
  const std::string out = dir.File("ethane.mp4");
  const BatchRun run = Batch({"movie", Ethane(), out, "--from", "2", "--to", "8", "--skip", "3",
                              "--order", "loop", "--cycles", "3"});
  ASSERT_EQ(run.status, 0) << run.err;
  const test::Probe probe = ProbeMovie(out);
  EXPECT_EQ(probe.codec, "h264");
  EXPECT_EQ(probe.pixelFormat, "yuv420p");
  EXPECT_EQ(probe.frames, 9);   // steps 2, 5, 8, three times
  EXPECT_EQ(probe.width, 394);  // 393 x 353 on a frame padded to even sides
  EXPECT_EQ(probe.height, 354);
  EXPECT_EQ(run.out.rfind(out + ": 9 frames, 393 x 353 in a 394 x 354 frame, drawing ", 0), 0u)
      << run.out;
}

TEST_F(PictureCommands, BadMovieRequestsAreRefusedAndWriteNothing) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const std::string out = dir.File("m.mp4");
  const Case cases[] = {
      {{"movie", Ethane(), dir.File("m.avi")},
       2,
       "quorvel-batch: the movie's name must end in .mp4 or .gif\n"},
      {{"movie", Ethane(), out, "--to", "20"},
       1,
       "quorvel-batch: The steps of the movie run from 1 to 12, with the first no later than "
       "the last.\n"},
      {{"movie", Ethane(), out, "--fps", "100"},
       1,
       "quorvel-batch: The frame rate is 1 to 60 frames a second.\n"},
      {{"movie", Ethane(), out, "--order", "ping"},
       2,
       "quorvel-batch: --order takes once, loop or pong, not \"ping\"\n"},
      {{"movie", Ethane(), out, "--skip", "0"},
       2,
       "quorvel-batch: --skip takes a whole number of 1 or more, not \"0\"\n"},
      {{"movie", Ethane(), dir.File("missing/m.gif")},
       1,
       "quorvel-batch: The movie \"" + dir.File("missing/m.gif") +
           "\" cannot be written: its directory does not exist.\n"},
  };
  for (const Case& c : cases) {
    const BatchRun run = Batch(c.args);
    EXPECT_EQ(run.status, c.status) << c.args.back();
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_TRUE(dir.Names().empty());
}

TEST_F(PictureCommands, TheToolDrawsWithoutAScreenOfItsOwn) {
  // The installed tool, not this test's process with its application: it sets up the
  // drawing itself, even when told to use a display that is not there.
  const std::string out = dir.File("tool.png");
  QProcess tool;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("DISPLAY", ":4711");
  tool.setProcessEnvironment(env);
  tool.start(QUORVEL_BATCH_EXE, {"picture", QString::fromStdString(Ethane()), "2",
                                 QString::fromStdString(out), "--labels", "--size", "300x200"});
  ASSERT_TRUE(tool.waitForFinished(60000));
  EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  EXPECT_EQ(Picture(out).size(), QSize(300, 200));
  EXPECT_GT(LitPixels(Picture(out)), 100);
}

}  // namespace
}  // namespace quorvel
