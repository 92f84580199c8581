// Pictures of a step at a chosen size: the screen's drawing scaled as a whole (positions,
// discs, lines and type), on black or white, as PNG and as SVG.
#include "viewer/Picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <string>

#include "PictureTestSupport.h"
#include "viewer/ui/ViewerLayout.h"

namespace quorvel {
namespace {

using test::Blob;
using test::FindColour;
using test::LoadedSession;
using test::ScreenDrawing;

constexpr Colour kOxygen = MakeColour(240, 0, 0);

// An oxygen atom bonded to a carbon beside it, level in the screen's plane; a hydrogen far
// off widens the viewing box so the discs are a few pixels across, as in a real molecule.
constexpr const char* kPair = "3\r\npair\r\nO -1.4 0.0 0.0\r\nC 0.0 0.0 0.0\r\nH 2.5 2.5 0.0\r\n";

struct PictureFixture : LoadedSession, ::testing::Test {
  void SetUp() override { Load(kPair); }

  QImage Draw(int width, int height, Colour background = kBlack,
              PictureFormat format = PictureFormat::Png, const std::string& name = "p.png") {
    const std::string path = dir.File(name);
    const PictureLayout layout = LayoutPicture(DesignScreenFrame(app.model), width, height);
    EXPECT_EQ(SavePicture(app.model, settings, layout, background, path, format), "");
    if (format == PictureFormat::Png) return QImage(QString::fromStdString(path));
    QSvgRenderer svg(QString::fromStdString(path));
    EXPECT_TRUE(svg.isValid());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter p(&image);
    svg.render(&p);
    return image;
  }

  DisplaySettings settings;
};

// Lit pixels (all components above half) in one column of an image, from row `from` to `to`.
int LitInColumn(const QImage& image, int x, int from, int to) {
  int n = 0;
  for (int y = from; y < to; ++y) {
    const QRgb p = image.pixel(x, y);
    if (qRed(p) > 128 && qGreen(p) > 128 && qBlue(p) > 128) ++n;
  }
  return n;
}

// The height of the box around every lit pixel.
int LitHeight(const QImage& image) {
  int top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) > 128) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return bottom - top + 1;
}

TEST_F(PictureFixture, FourTimesTheScreenIsTheScreenPictureFourTimesFiner) {
  const QImage screen = ScreenDrawing(app.model, settings);
  const QImage picture = Draw(4 * screen.width(), 4 * screen.height());
  ASSERT_EQ(picture.size(), QSize(4 * 393, 4 * 353));

  const Blob small = FindColour(screen, kOxygen);
  const Blob big = FindColour(picture, kOxygen);
  ASSERT_GT(small.pixels, 20) << "the oxygen disc is drawn on the screen";
  EXPECT_NEAR(big.x, 4 * small.x, 1.5);
  EXPECT_NEAR(big.y, 4 * small.y, 1.5);
  EXPECT_NEAR(static_cast<double>(big.pixels) / small.pixels, 16.0, 3.0)
      << "the disc grows with the picture";

  // The bond between O and C crosses the column halfway between them at the atoms' height.
  const Blob carbon = FindColour(screen, MakeColour(150, 120, 150), 20);
  const int midX = static_cast<int>((small.x + carbon.x) / 2);
  const int rowY = static_cast<int>(small.y);
  const int thin = LitInColumn(screen, midX, rowY - 10, rowY + 10);
  const int thick = LitInColumn(picture, 4 * midX + 2, 4 * rowY - 40, 4 * rowY + 40);
  EXPECT_GE(thin, 2);
  EXPECT_LE(thin, 3);
  EXPECT_GE(thick, 7) << "a bond two screen pixels wide is eight picture pixels wide";
  EXPECT_LE(thick, 10);
}

TEST_F(PictureFixture, LabelsGrowWithThePicture) {
  settings.atomsVisible = false;
  settings.bondsVisible = false;
  settings.labelsVisible = true;
  const QImage screen = ScreenDrawing(app.model, settings);
  const QImage picture = Draw(3 * screen.width(), 3 * screen.height());
  const int small = LitHeight(screen), big = LitHeight(picture);
  ASSERT_GT(small, 5) << "the labels are drawn";
  EXPECT_NEAR(static_cast<double>(big) / small, 3.0, 0.5);
}

TEST_F(PictureFixture, OtherProportionsScaleByTheSideThatFitsAndCentre) {
  const QImage screen = ScreenDrawing(app.model, settings);
  const QImage picture = Draw(1280, 720);
  ASSERT_EQ(picture.size(), QSize(1280, 720));
  const double s = 720.0 / 353.0;  // the height limits: 1280 / 393 would be more
  const Blob small = FindColour(screen, kOxygen);
  const Blob big = FindColour(picture, kOxygen);
  EXPECT_NEAR(big.x, (small.x - 393 / 2.0) * s + 640, 1.5);
  EXPECT_NEAR(big.y, (small.y - 353 / 2.0) * s + 360, 1.5);
  EXPECT_NEAR(static_cast<double>(big.pixels) / small.pixels, s * s, 0.25 * s * s);
}

TEST_F(PictureFixture, OnWhiteTheWhiteBondTurnsBlackAndColoursStay) {
  const QImage picture = Draw(786, 706, kWhite);
  EXPECT_EQ(picture.pixel(0, 0) | 0xFF000000u, qRgb(255, 255, 255));
  EXPECT_EQ(picture.pixel(785, 705) | 0xFF000000u, qRgb(255, 255, 255));
  const Blob oxygen = FindColour(picture, kOxygen);
  const Blob carbon = FindColour(picture, MakeColour(150, 120, 150), 20);
  ASSERT_GT(oxygen.pixels, 0);
  ASSERT_GT(carbon.pixels, 0);
  const QRgb bond =
      picture.pixel(static_cast<int>((oxygen.x + carbon.x) / 2), static_cast<int>(oxygen.y));
  EXPECT_LT(qGray(bond), 60) << "the bond is drawn dark on the white background";
}

TEST_F(PictureFixture, SvgShowsTheAtomsWherePngDoes) {
  const QImage png = Draw(786, 706);
  const QImage svg = Draw(786, 706, kBlack, PictureFormat::Svg, "p.svg");
  const std::string text = test::Slurp(dir.File("p.svg"));
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_EQ(text.find("<image"), std::string::npos) << "discs are shapes, not embedded pictures";
  const Blob a = FindColour(png, kOxygen), b = FindColour(svg, kOxygen);
  ASSERT_GT(b.pixels, 0);
  EXPECT_NEAR(a.x, b.x, 1.0);
  EXPECT_NEAR(a.y, b.y, 1.0);
  EXPECT_NEAR(static_cast<double>(b.pixels) / a.pixels, 1.0, 0.15);
}

TEST_F(PictureFixture, SizesOutsideOneTo8192AreRefusedAndWriteNothing) {
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{8193, 100}, Case{100, 8193}, Case{0, 100}, Case{100, -1}}) {
    const std::string path = dir.File("refused.png");
    const PictureLayout layout = LayoutPicture(DesignScreenFrame(app.model), c.width, c.height);
    PictureLayout asked = layout;
    asked.frame.pixelWidth = c.width;
    asked.frame.pixelHeight = c.height;
    const std::string message =
        SavePicture(app.model, settings, asked, kBlack, path, PictureFormat::Png);
    EXPECT_NE(message.find("1 to 8192 pixels"), std::string::npos) << message;
    EXPECT_FALSE(FileExists(path));
  }
  EXPECT_EQ(Draw(8192, 16).size(), QSize(8192, 16));
}

TEST_F(PictureFixture, AFileThatCannotBeWrittenGivesTheReasonAndKeepsNothing) {
  const std::string path = dir.File("no such folder/p.png");
  const PictureLayout layout = LayoutPicture(DesignScreenFrame(app.model), 100, 100);
  const std::string message =
      SavePicture(app.model, settings, layout, kBlack, path, PictureFormat::Png);
  EXPECT_EQ(message,
            "The picture \"" + path + "\" cannot be written: its directory does not exist.");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"molecule.xyz"});
}

TEST(DesignScreenFrameTest, IsTheViewersDrawingAreaOverTheViewingBox) {
  const ControlRow* area = FindRow(ViewerRows(), "Picture1");
  ASSERT_NE(area, nullptr);
  const PixelRect pixels = ToPixels(*area);
  StructureModel model;
  model.ViewRange = 5.0F;
  const LogicalFrame f = DesignScreenFrame(model);
  EXPECT_EQ(f.pixelWidth, pixels.width);
  EXPECT_EQ(f.pixelHeight, pixels.height);
  EXPECT_DOUBLE_EQ(f.left, -3.0);
  EXPECT_DOUBLE_EQ(f.top, 3.0);
  EXPECT_DOUBLE_EQ(f.width, 6.0);
  EXPECT_DOUBLE_EQ(f.height, -6.0);
}

TEST(PictureFormatTest, TheExtensionChoosesTheFormatInAnyCase) {
  EXPECT_EQ(PictureFormatOf("a.png"), PictureFormat::Png);
  EXPECT_EQ(PictureFormatOf("dir.svg/A.PNG"), PictureFormat::Png);
  EXPECT_EQ(PictureFormatOf("a.Svg"), PictureFormat::Svg);
  EXPECT_EQ(PictureFormatOf("a.bmp"), std::nullopt);
  EXPECT_EQ(PictureFormatOf("png"), std::nullopt);
}

}  // namespace
}  // namespace quorvel
