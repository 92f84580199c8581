// The lit sphere sprites of the Shaded mode: where the light falls, where the highlight sits,
// a soft rim, and one sprite per colour, size and position within a pixel.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>

#include "platform/ImageCanvas.h"
#include "platform/SphereSprites.h"

namespace quorvel {
namespace {

constexpr Colour kGrey = MakeColour(160, 160, 160);
// Dark enough that no pixel saturates, so the brightest spot is not a plateau.
constexpr Colour kDarkGrey = MakeColour(90, 90, 90);

int Brightness(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)); }

TEST(SphereSpritesTest, TheLitSideIsBrighterAndTheHighlightSitsWhereTheLightRulePutsIt) {
  for (const double radius : {6.0, 20.0, 40.0}) {
    SCOPED_TRACE(radius);
    const QImage sprite = SphereSprites::Paint(radius, 0.0, 0.0, kGrey);
    const int margin = static_cast<int>(std::ceil(radius)) + 1;
    ASSERT_EQ(sprite.width(), 2 * margin + 1);
    const LightDirection light = SphereLight();
    ASSERT_LT(light.x, 0.0);  // upper left
    ASSERT_LT(light.y, 0.0);
    // Half way out towards the light and away from it.
    const int toward = static_cast<int>(std::lround(0.5 * radius));
    const int litX = margin - toward, litY = margin - toward;
    const int farX = margin + toward, farY = margin + toward;
    EXPECT_GT(Brightness(sprite, litX, litY), Brightness(sprite, farX, farY) + 40);

    // The brightest spot (the middle of the pixels at the top brightness) lies between the
    // point whose normal halves light and eye, where the specular term peaks, and the point
    // facing the light, where the diffuse term does.
    const QImage dark = SphereSprites::Paint(radius, 0.0, 0.0, kDarkGrey);
    int best = 0;
    for (int y = 0; y < dark.height(); ++y)
      for (int x = 0; x < dark.width(); ++x) best = std::max(best, Brightness(dark, x, y));
    double sumX = 0.0, sumY = 0.0;
    int count = 0;
    for (int y = 0; y < dark.height(); ++y)
      for (int x = 0; x < dark.width(); ++x)
        if (Brightness(dark, x, y) >= best - 1) {
          sumX += x + 0.5 - margin;
          sumY += y + 0.5 - margin;
          ++count;
        }
    double hx = 0.0, hy = 0.0;
    HighlightOffset(hx, hy);
    const double spotX = sumX / count / radius, spotY = sumY / count / radius;
    const double slack = 1.5 / radius;
    EXPECT_LE(spotX, hx + slack);
    EXPECT_GE(spotX, light.x - slack);
    EXPECT_LE(spotY, hy + slack);
    EXPECT_GE(spotY, light.y - slack);
    EXPECT_GT(best, 200) << "a white highlight over the grey";
  }
}

TEST(SphereSpritesTest, TheRimIsAntialiasedAndOutsideIsClear) {
  const double radius = 10.0;
  const QImage sprite = SphereSprites::Paint(radius, 0.0, 0.0, kGrey);
  const int margin = static_cast<int>(std::ceil(radius)) + 1;
  EXPECT_EQ(qAlpha(sprite.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(sprite.pixel(margin, margin)), 255);
  int partial = 0;
  for (int y = 0; y < sprite.height(); ++y)
    for (int x = 0; x < sprite.width(); ++x) {
      const int a = qAlpha(sprite.pixel(x, y));
      partial += a > 0 && a < 255 ? 1 : 0;
    }
  // Roughly one pixel of soft edge around the circumference.
  EXPECT_GT(partial, static_cast<int>(2.0 * M_PI * radius * 0.6));
}

TEST(SphereSpritesTest, OneSpritePerColourSizeAndQuarterPixel) {
  SphereSprites sprites;
  const auto first = sprites.Get(10.0, 20.0, 8.0, kGrey);
  const auto again = sprites.Get(110.0, 70.0, 8.0, kGrey);  // elsewhere, same fraction
  EXPECT_EQ(first.image, again.image);
  EXPECT_EQ(again.left - first.left, 100);
  EXPECT_EQ(again.top - first.top, 50);
  EXPECT_EQ(sprites.Size(), 1U);

  EXPECT_NE(sprites.Get(10.0, 20.0, 8.0, MakeColour(240, 0, 0)).image, first.image);
  EXPECT_NE(sprites.Get(10.0, 20.0, 9.0, kGrey).image, first.image);
  EXPECT_NE(sprites.Get(10.5, 20.0, 8.0, kGrey).image, first.image);
  EXPECT_EQ(sprites.Size(), 4U);
  EXPECT_EQ(sprites.Get(10.02, 20.0, 8.01, kGrey).image, first.image) << "within the rounding";
  EXPECT_EQ(sprites.Size(), 4U);
}

// On the canvas, spheres small enough to keep and those too large to keep are shaded by the
// same rule, and a stick is lighter on the side facing the light.
TEST(SphereSpritesTest, TheCanvasShadesSpheresOfEverySizeAndSticksAlike) {
  for (const double radius : {20.0, 100.0}) {
    SCOPED_TRACE(radius);
    ImageCanvas canvas(300, 300);
    canvas.SetCoordinates(0, 0, 300, 300);
    canvas.Sphere(150, 150, radius, kGrey);
    const QImage& image = canvas.Image();
    const QImage sprite = SphereSprites::Paint(radius, 0.0, 0.0, kGrey);
    const int margin = static_cast<int>(std::ceil(radius)) + 1;
    for (const int d : {-static_cast<int>(0.6 * radius), 0, static_cast<int>(0.6 * radius)}) {
      EXPECT_EQ(image.pixel(150 + d, 150 + d) | 0xFF000000u,
                sprite.pixel(margin + d, margin + d) | 0xFF000000u)
          << d;
    }
    EXPECT_EQ(image.pixel(150 + static_cast<int>(radius) + 3, 150) & 0xFFFFFFu, 0u);
    EXPECT_EQ(canvas.DrawColour(), kWhite);
  }
  ImageCanvas canvas(100, 100);
  canvas.SetCoordinates(0, 0, 100, 100);
  canvas.Stick(10, 50, 90, 50, 8, kGrey, kGrey);  // horizontal: the light comes from above
  const QImage& image = canvas.Image();
  EXPECT_GT(qGray(image.pixel(30, 46)), qGray(image.pixel(30, 54)) + 30);
  EXPECT_EQ(image.pixel(30, 60) & 0xFFFFFFu, 0u);
}

}  // namespace
}  // namespace quorvel
