// POV-Ray's switches, and a real render of a written scene.
#include "raytrace/PovRayCommand.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "raytrace/PovScene.h"
#include "raytrace/RunProgram.h"
#include "raytrace/SceneFixture.h"
#include "raytrace/TgaImage.h"

namespace quorvel {
namespace {

using test::kPovInclude;
using test::kPovRay;

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += " " + w;
  return out;
}

TEST(PovRayCommand, SwitchesByQualityForImagesAndFrames) {
  struct Case {
    PovQuality quality;
    const char* single;
    const char* frame;
  };
  const Case cases[] = {
      {PovQuality::Low, " +W120 +H90 +Q4 -P +D +X -V +FT", " +W120 +H90 +Q4 +D +X -V +FT"},
      {PovQuality::Medium, " +W160 +H120 -P +D +X -V +FT", " +W160 +H120 +D +X -V +FT"},
      {PovQuality::High, " +W320 +H240 -P +D +X -V +FT", " +W320 +H240 +D +X -V +FT"},
      {PovQuality::Excellent, " +W640 +H480 +A -P +D +X -V +FT", " +W640 +H480 +A +D +X -V +FT"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Joined(PovRaySwitches(c.quality, false)), c.single);
    EXPECT_EQ(Joined(PovRaySwitches(c.quality, true)), c.frame);
  }
}

TEST(PovRayCommand, ArgumentsQuotePathsThatPovRayWouldSplit) {
  EXPECT_EQ(
      PovRayArguments("/usr/share/povray-3.7/include", PovQuality::Medium, false, "/home/u/mol.pov",
                      "/home/u/mol.tga"),
      (std::vector<std::string>{"+L/usr/share/povray-3.7/include", "+W160", "+H120", "-P", "+D",
                                "+X", "-V", "+FT", "-I/home/u/mol.pov", "-O/home/u/mol.tga"}));
  EXPECT_EQ(PovRayArguments("/opt/pov ray/include", PovQuality::High, true, "/a[1]/it's.pov",
                            "/a;b/x=y.tga"),
            (std::vector<std::string>{"+L\"/opt/pov ray/include\"", "+W320", "+H240", "+D", "+X",
                                      "-V", "+FT", "-I\"/a[1]/it's.pov\"", "-O\"/a;b/x=y.tga\""}));
}

TEST(PovRayCommand, PathsPovRayCannotBeGiven) {
  EXPECT_TRUE(PovRayCanName("/home/u/it's $x; [y].pov"));
  EXPECT_FALSE(PovRayCanName("/home/u/a\"b.pov"));
  EXPECT_FALSE(PovRayCanName("/home/u/a\nb.pov"));
  // POV-Ray refuses a name with a letter outside ASCII as a bad option; it never renders.
  EXPECT_FALSE(PovRayCanName("/home/u/Übung/mol.pov"));
}

// Bright enough to be lit surface rather than the black background.
bool Lit(const test::Rgb& p) { return p.r + p.g + p.b > 120; }

// The number of lit pixels in a row (dy = 0) or column (dx = 0) through (x, y), counted
// outwards from it both ways until the background.
int LitSpan(const test::TgaImage& tga, int x, int y, int dx, int dy) {
  int n = Lit(tga.At(x, y)) ? 1 : 0;
  for (int sign : {-1, 1}) {
    for (int i = 1;; ++i) {
      const int px = x + sign * i * dx, py = y + sign * i * dy;
      if (px < 0 || py < 0 || px >= tga.width || py >= tga.height || !Lit(tga.At(px, py))) break;
      ++n;
    }
  }
  return n;
}

TEST(PovRayRender, LowQualitySceneGivesAnImageWithAtomsWhereTheViewHasThem) {
  ASSERT_TRUE(test::PovRayInstalled());

  // A red oxygen right of centre and a white hydrogen up on the left, in view units that are
  // scene units; VDW spheres so each covers many pixels.
  const StructureModel model = test::MakeModel({{{"O", 2, 0, 0}, {"H", -2, 2, 0}}});
  PovOptions options;
  options.AtomSize = PovAtomSize::Vdw;
  options.Quality = PovQuality::Low;
  const SceneSettings settings = ComputeSceneSettings(options, -2.5, 1.0F);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A folder name that POV-Ray's own option syntax would split or misread.
  const std::string folder = dir.path().toStdString() + "/it's a [test]; x=1";
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
  const std::string scene = JoinPath(folder, "mol.pov");
  const std::string image = JoinPath(folder, "mol.tga");
  ASSERT_FALSE(ReplaceFileAtomically(scene, WritePovScene(model, 0, options, settings)));

  const test::RunResult run = test::RunProgram(
      kPovRay, PovRayArguments(kPovInclude, options.Quality, false, scene, image), folder);
  ASSERT_TRUE(run.started);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const test::TgaImage tga = test::ReadTga(image);
  ASSERT_EQ(tga.error, "");
  ASSERT_EQ(tga.width, 120);
  ASSERT_EQ(tga.height, 90);

  // The image spans -4 to +4 scene units up and 4/3 of that across (D / Z = 8, image plane
  // 4/3 wide, so atoms stay round), x to the right and y up as in the viewer: the oxygen's
  // centre is at column 82.5, row 45, the hydrogen's at column 37.5, row 22.5. Sample
  // below-left of each centre, clear of the highlights of the two lights.
  const test::Rgb oxygen = tga.At(78, 50);
  EXPECT_TRUE(Lit(oxygen));
  EXPECT_GT(oxygen.r, 2 * oxygen.g + 20);
  EXPECT_GT(oxygen.r, 2 * oxygen.b + 20);
  const test::Rgb hydrogen = tga.At(35, 25);
  EXPECT_TRUE(Lit(hydrogen));
  EXPECT_LT(std::abs(hydrogen.r - hydrogen.b), 40);
  EXPECT_LT(std::abs(hydrogen.r - hydrogen.g), 40);

  // Round, not stretched across: the sphere is as wide as it is high.
  const int across = LitSpan(tga, 82, 45, 1, 0), up = LitSpan(tga, 82, 45, 0, 1);
  EXPECT_GT(up, 5);
  EXPECT_NEAR(static_cast<double>(across) / up, 1.0, 0.12) << across << " x " << up;

  // Nothing where the mirror images would be, nor in the corners.
  for (const auto& [x, y] : {std::pair{37, 45}, {82, 22}, {2, 2}, {117, 87}, {60, 80}})
    EXPECT_FALSE(Lit(tga.At(x, y))) << "pixel " << x << ", " << y;
}

}  // namespace
}  // namespace quorvel
