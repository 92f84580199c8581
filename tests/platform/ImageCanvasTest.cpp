// The image-backed drawing area: pixels read back after drawing, and the logical mapping.
#include "platform/ImageCanvas.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/ChildProcess.h"
#include "common/TempFiles.h"

namespace quorvel {
namespace {

constexpr Colour kRed = MakeColour(255, 0, 0);
constexpr Colour kGreen = MakeColour(0, 255, 0);

QRgb Rgb(Colour c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }
QRgb PixelAt(const ImageCanvas& canvas, int x, int y) {
  return canvas.Image().pixel(x, y) | 0xFF000000u;
}

// A 100 x 100 area whose logical square runs from -1 to +1 on both axes with y upward, as the
// viewer sets it up.
struct SquareYUp : ImageCanvas {
  SquareYUp() : ImageCanvas(100, 100) { SetCoordinates(-1.0, 1.0, 2.0, -2.0); }
};

// The number of pixels in a row (or column) of the image that are not black.
int LitRun(const QImage& image, int fixed, bool alongRow) {
  int count = 0;
  const int n = alongRow ? image.width() : image.height();
  for (int i = 0; i < n; ++i) {
    QRgb p = alongRow ? image.pixel(i, fixed) : image.pixel(fixed, i);
    if ((p & 0xFFFFFFu) != 0) ++count;
  }
  return count;
}

TEST(LogicalFrameTest, PixelsAndLogicalCoordinatesRoundTrip) {
  struct Case {
    double left, top, width, height;
    int pw, ph;
  };
  const Case cases[] = {
      {-0.6 * 7.5, 0.6 * 7.5, 1.2 * 7.5, -1.2 * 7.5, 393, 353},  // the viewer's box, y up
      {0.0, 0.0, 640.0, 480.0, 640, 480},                        // y down, one unit a pixel
      {-3.0, 2.0, 12.0, -1.5, 200, 600},                         // axes scaled differently
  };
  for (const Case& c : cases) {
    LogicalFrame f{c.left, c.top, c.width, c.height, c.pw, c.ph};
    EXPECT_DOUBLE_EQ(f.ToPixelX(c.left), 0.0);
    EXPECT_DOUBLE_EQ(f.ToPixelY(c.top), 0.0);
    EXPECT_NEAR(f.ToPixelX(c.left + c.width), c.pw, 1e-9);
    EXPECT_NEAR(f.ToPixelY(c.top + c.height), c.ph, 1e-9);
    for (double t : {0.0, 0.13, 0.5, 0.99}) {
      const double x = c.left + t * c.width, y = c.top + (1 - t) * c.height;
      EXPECT_NEAR(f.ToLogicalX(f.ToPixelX(x)), x, 1e-9);
      EXPECT_NEAR(f.ToLogicalY(f.ToPixelY(y)), y, 1e-9);
    }
  }
}

TEST(ImageCanvasTest, StartsBlackWithWhiteDrawingAndKeepsSettings) {
  ImageCanvas canvas(10, 8);
  EXPECT_EQ(canvas.Image().format(), QImage::Format_RGB32);
  EXPECT_EQ(canvas.Image().size(), QSize(10, 8));
  EXPECT_EQ(PixelAt(canvas, 5, 5), Rgb(kBlack));
  EXPECT_EQ(canvas.DrawColour(), kWhite);
  canvas.SetDrawWidth(4);
  EXPECT_EQ(canvas.DrawWidth(), 4);
  canvas.SetBackground(kLightYellow);
  EXPECT_EQ(PixelAt(canvas, 5, 5), Rgb(kBlack)) << "the background shows only after a Clear";
  canvas.Clear();
  EXPECT_EQ(PixelAt(canvas, 0, 0), Rgb(kLightYellow));
  EXPECT_EQ(PixelAt(canvas, 9, 7), Rgb(kLightYellow));
}

TEST(ImageCanvasTest, FilledDiscHasFillInsideOutlineOnRimAndNothingOutside) {
  SquareYUp canvas;
  canvas.SetFillColour(kRed);
  canvas.SetDrawColour(kGreen);
  canvas.SetDrawWidth(3);
  canvas.Circle(0.0, 0.0, 0.5);  // 25 pixels
  EXPECT_EQ(PixelAt(canvas, 50, 50), Rgb(kRed));
  EXPECT_EQ(PixelAt(canvas, 60, 45), Rgb(kRed));
  EXPECT_EQ(PixelAt(canvas, 50, 25), Rgb(kGreen)) << "top of the rim";
  EXPECT_EQ(PixelAt(canvas, 75, 50), Rgb(kGreen)) << "right of the rim";
  EXPECT_EQ(PixelAt(canvas, 50, 20), Rgb(kBlack));
  EXPECT_EQ(PixelAt(canvas, 90, 90), Rgb(kBlack));
  EXPECT_EQ(PixelAt(canvas, 75, 75), Rgb(kBlack)) << "the corner of the disc's box";
}

TEST(ImageCanvasTest, YUpPutsLogicalTopAtRowZero) {
  SquareYUp canvas;
  canvas.SetFillColour(kRed);
  canvas.SetDrawColour(kRed);
  canvas.Circle(0.0, 0.9, 0.04);  // near the logical top: pixel (50, 5)
  canvas.SetFillColour(kGreen);
  canvas.SetDrawColour(kGreen);
  canvas.Circle(-0.9, -0.9, 0.04);  // bottom left: pixel (5, 95)
  EXPECT_EQ(PixelAt(canvas, 50, 5), Rgb(kRed));
  EXPECT_EQ(PixelAt(canvas, 50, 95), Rgb(kBlack));
  EXPECT_EQ(PixelAt(canvas, 5, 95), Rgb(kGreen));
  EXPECT_EQ(PixelAt(canvas, 5, 5), Rgb(kBlack));

  // A line along the logical top edge lights row 0 and nothing near the bottom.
  canvas.Clear();
  canvas.SetDrawWidth(2);
  canvas.Line(-1.0, 1.0, 1.0, 1.0);
  EXPECT_GT(LitRun(canvas.Image(), 0, true), 90);
  EXPECT_EQ(LitRun(canvas.Image(), 99, true), 0);
}

TEST(ImageCanvasTest, LineCoversItsDrawingWidthInPixels) {
  for (int width : {1, 2, 5, 8}) {
    ImageCanvas canvas(100, 100);
    canvas.SetCoordinates(0.0, 0.0, 100.0, 100.0);
    canvas.SetDrawWidth(width);
    canvas.Line(50.5, 10.0, 50.5, 90.0);  // a vertical line along the middle of pixel column 50
    // The coverage summed across one row is the width, whatever the antialiasing does at edges.
    double coverage = 0;
    for (int x = 0; x < 100; ++x) coverage += qRed(canvas.Image().pixel(x, 50)) / 255.0;
    EXPECT_NEAR(coverage, width, 0.6) << "width " << width;
    EXPECT_LE(LitRun(canvas.Image(), 50, true), width + 2) << "width " << width;
  }
}

TEST(ImageCanvasTest, LineHasRoundCaps) {
  ImageCanvas canvas(100, 100);
  canvas.SetCoordinates(0.0, 0.0, 100.0, 100.0);
  canvas.SetDrawWidth(10);
  canvas.Line(40.0, 50.0, 60.0, 50.0);
  EXPECT_EQ(PixelAt(canvas, 63, 50), Rgb(kWhite)) << "the cap reaches past the end";
  EXPECT_EQ(PixelAt(canvas, 64, 54), Rgb(kBlack)) << "a square cap would cover the corner";
  EXPECT_EQ(PixelAt(canvas, 35, 45), Rgb(kBlack));
}

TEST(ImageCanvasTest, CircleStaysRoundWhenAxesScaleDifferently) {
  // x: 100 pixels per unit; y: 200 pixels per unit.
  ImageCanvas canvas(200, 200);
  canvas.SetCoordinates(-1.0, 0.5, 2.0, -1.0);
  canvas.SetFillColour(kRed);
  canvas.SetDrawColour(kRed);
  canvas.Circle(0.0, 0.0, 0.5);  // radius along x: 50 pixels
  const int across = LitRun(canvas.Image(), 100, true);
  const int down = LitRun(canvas.Image(), 100, false);
  EXPECT_NEAR(across, 101, 3);
  EXPECT_NEAR(down, across, 1);
}

TEST(ImageCanvasTest, TextIsDrawnInDrawColourBelowRightOfItsCorner) {
  ImageCanvas canvas(120, 60);
  canvas.SetCoordinates(0.0, 0.0, 120.0, 60.0);
  canvas.SetDrawColour(kGreen);
  canvas.Text(20.0, 20.0, "C12");
  const QImage& image = canvas.Image();
  int inside = 0, outside = 0, otherColour = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if ((p & 0xFFFFFFu) == 0) continue;
      (x >= 20 && y >= 20 && x < 60 && y < 40 ? inside : outside)++;
      if (qRed(p) != 0 || qBlue(p) != 0) ++otherColour;
    }
  }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(otherColour, 0);
}

TEST(ImageCanvasTest, ResizeKeepsLogicalCoordinatesAndStretchesTheDrawing) {
  SquareYUp canvas;
  canvas.SetFillColour(kRed);
  canvas.SetDrawColour(kRed);
  canvas.Circle(0.5, 0.5, 0.1);  // pixel (75, 25)
  canvas.Resize(200, 50);
  const LogicalFrame f = canvas.Frame();
  EXPECT_EQ(f.pixelWidth, 200);
  EXPECT_EQ(f.pixelHeight, 50);
  EXPECT_DOUBLE_EQ(f.left, -1.0);
  EXPECT_DOUBLE_EQ(f.top, 1.0);
  EXPECT_DOUBLE_EQ(f.width, 2.0);
  EXPECT_DOUBLE_EQ(f.height, -2.0);
  EXPECT_EQ(canvas.Image().size(), QSize(200, 50));
  EXPECT_EQ(PixelAt(canvas, 150, 12), Rgb(kRed)) << "the old drawing, stretched along";
  canvas.Clear();
  canvas.Circle(0.0, 0.0, 0.05);
  EXPECT_EQ(PixelAt(canvas, 100, 25), Rgb(kRed)) << "new drawing uses the new size";
}

TEST(ImageCanvasTest, DegenerateCoordinatesDrawNothingAndDoNotFail) {
  ImageCanvas canvas(20, 20);
  canvas.SetCoordinates(0.0, 0.0, 0.0, 0.0);
  canvas.Line(0.0, 0.0, 1.0, 1.0);
  canvas.Circle(0.0, 0.0, 1.0);
  canvas.Text(0.0, 0.0, "H1");
  EXPECT_EQ(LitRun(canvas.Image(), 10, true), 0);
  EXPECT_EQ(LitRun(canvas.Image(), 10, false), 0);
}

class ImageCanvasFileTest : public ::testing::Test {
 protected:
  std::string PathOf(const char* name) const {
    return QDir(dir.path()).filePath(name).toStdString();
  }
  QTemporaryDir dir;
};

TEST_F(ImageCanvasFileTest, SavedBitmapReloadsWithSameSizeAndPixels) {
  ImageCanvas canvas(64, 48);
  canvas.SetCoordinates(0.0, 0.0, 64.0, 48.0);
  canvas.SetFillColour(kRed);
  canvas.SetDrawWidth(2);
  canvas.Circle(30.0, 20.0, 12.0);
  canvas.Line(0.0, 47.0, 63.0, 0.0);
  const std::string path = PathOf("test2.bmp");
  ASSERT_TRUE(canvas.SaveBitmap(path));

  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.read(2), QByteArray("BM"));
  file.close();

  QImage reloaded(QString::fromStdString(path));
  ASSERT_FALSE(reloaded.isNull());
  EXPECT_EQ(reloaded.size(), canvas.Image().size());
  EXPECT_EQ(reloaded.convertToFormat(QImage::Format_RGB32), canvas.Image());

  // Loading the file into another area of the same size gives the same picture.
  ImageCanvas other(64, 48);
  ASSERT_TRUE(other.LoadPicture(path));
  EXPECT_EQ(other.Image(), canvas.Image());
}

TEST_F(ImageCanvasFileTest, SaveBitmapReportsFailureAndLeavesNothingBehind) {
  ImageCanvas canvas(8, 8);
  EXPECT_FALSE(canvas.SaveBitmap(PathOf("no-such-dir/frame.bmp")));
  EXPECT_FALSE(canvas.SaveBitmap(dir.path().toStdString()));  // a directory
  EXPECT_FALSE(canvas.SaveBitmap(""));
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// A picture in a folder where no new file can be made, saved on a full disk: the old picture
// stays whole (no write straight into it when the new file cannot be made beside it).
TEST_F(ImageCanvasFileTest, AFailedSaveLeavesTheOldPictureWhole) {
  test::TempDir folder;
  ImageCanvas old(40, 30);
  old.SetFillColour(kRed);
  old.Circle(10.0, 10.0, 5.0);
  const std::string path = folder.File("picture.png");
  ASSERT_TRUE(old.SavePicture(path, PictureFormat::Png));
  const std::string before = test::Slurp(path);
  ::chmod(path.c_str(), 0644);
  ::chmod(folder.Path().c_str(), 0555);
  const auto saved = test::OutputAsUnprivileged(
      [&] {
        ImageCanvas bigger(400, 300);
        bigger.SetFillColour(kGreen);
        bigger.Circle(100.0, 100.0, 80.0);
        test::FileSizeLimit full(static_cast<rlim_t>(before.size()));
        return std::string(bigger.SavePicture(path, PictureFormat::Png) ? "saved" : "refused");
      },
      {folder.Path(), path});
  EXPECT_EQ(saved, "refused");
  EXPECT_EQ(test::Slurp(path), before);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"picture.png"});
}

TEST_F(ImageCanvasFileTest, LoadPictureFitsThePictureKeepingItsProportions) {
  QImage wide(50, 25, QImage::Format_RGB32);
  wide.fill(QColor(255, 0, 0));
  const std::string path = PathOf("wide.png");
  ASSERT_TRUE(wide.save(QString::fromStdString(path)));

  ImageCanvas canvas(100, 100);
  canvas.SetBackground(kLightYellow);
  ASSERT_TRUE(canvas.LoadPicture(path));
  EXPECT_EQ(PixelAt(canvas, 0, 50), Rgb(kRed));
  EXPECT_EQ(PixelAt(canvas, 99, 30), Rgb(kRed));
  EXPECT_EQ(PixelAt(canvas, 50, 10), Rgb(kLightYellow));
  EXPECT_EQ(PixelAt(canvas, 50, 90), Rgb(kLightYellow));
}

TEST_F(ImageCanvasFileTest, LoadPictureOfUnreadableFileFailsAndKeepsThePicture) {
  SquareYUp canvas;
  canvas.Circle(0.0, 0.0, 0.5);
  const QImage before = canvas.Image().copy();
  const std::string notAnImage = PathOf("notes.bmp");
  QFile file(QString::fromStdString(notAnImage));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("BM this is not a bitmap");
  file.close();
  EXPECT_FALSE(canvas.LoadPicture(notAnImage));
  EXPECT_FALSE(canvas.LoadPicture(PathOf("missing.bmp")));
  EXPECT_EQ(canvas.Image(), before);
}

}  // namespace
}  // namespace quorvel
