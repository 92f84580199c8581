// The scene writer against whole expected scene texts.
#include "raytrace/PovScene.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "raytrace/SceneFixture.h"

namespace quorvel {
namespace {

using test::MakeModel;

// Expected texts are written with LF; every scene line ends in CR LF.
std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

constexpr const char* kDefaultHeader = R"(#include "colors.inc"    // The include files contain
#include "shapes.inc"    // pre-defined scene elements
#include "textures.inc"
camera {
        location  <0, 0,  16 >
        right <-4/3, 0, 0>
        direction <0, 0,  2 >
        look_at   <0, 0,  -2>
       }
light_source { < 8 ,  16 ,  32 > color White}
light_source { <0, 0,  16 > color Gray}
)";

// Oxygen at the origin bonded to a hydrogen up and to the left; a nitrogen on its own.
StructureModel WaterAndNitrogen() {
  return MakeModel({{{"O", 0, 0, 0}, {"H", -1.25F, 2, 0}, {"N", 0.5F, -0.5F, 1}}}, {{{0, 1}}});
}

SceneSettings UnitSettings(const PovOptions& options, float scaleFactor = 1.0F) {
  return ComputeSceneSettings(options, -2.5, scaleFactor);  // one view unit per scene unit
}

TEST(PovScene, DefaultSceneHasSpheresAndTwoHalfBonds) {
  // Radii are the single-precision element radii times 0.2 (Small); colours are /255.
  const std::string expected = std::string(kDefaultHeader) + R"(sphere {
< 0 ,  0 ,  0 >,  .270000004768372    //<,x,y,z>, radius
          pigment {color rgb < .941176470588235 ,  0 ,  0 >}       //<0-1,red, 0-1 green, 0-1 blue>
          finish {Shiny}
       }
sphere {
<-1.25 ,  2 ,  0 >,  .170000004768372    //<,x,y,z>, radius
          pigment {color rgb < 1 ,  1 ,  1 >}       //<0-1,red, 0-1 green, 0-1 blue>
          finish {Shiny}
       }
sphere {
< .5 , -.5 ,  1 >,  .290000009536743    //<,x,y,z>, radius
          pigment {color rgb < 0 ,  0 ,  .607843137254902 >}       //<0-1,red, 0-1 green, 0-1 blue>
          finish {Shiny}
       }
cylinder {
< 0 ,  0 ,  0 >,  // Center of one end
<-.625 ,  1 ,  0 >,       // Center of other end
 .05      // Radius
        pigment {color rgb < .941176470588235 ,  0 ,  0 >}
          finish {Shiny}
      }
cylinder {
<-.625 ,  1 ,  0 >,  // Center of one end
<-1.25 ,  2 ,  0 >,       // Center of other end
 .05      // Radius
        pigment {color rgb < 1 ,  1 ,  1 >}
          finish {Shiny}
      }
)";
  const PovOptions options;
  EXPECT_EQ(WritePovScene(WaterAndNitrogen(), 0, options, UnitSettings(options)), Crlf(expected));
}

TEST(PovScene, StepWithoutBondsHasOnlyHeaderAndSpheres) {
  PovOptions options;
  options.Surface = PovSurface::Matt;
  options.AtomSize = PovAtomSize::Vdw;
  const std::string expected = std::string(kDefaultHeader) + R"(sphere {
< 2 ,  0 , -1 >,  1.60000002384186    //<,x,y,z>, radius
          pigment {color rgb < .588235294117647 ,  .470588235294118 ,  .588235294117647 >}       //<0-1,red, 0-1 green, 0-1 blue>
          finish {Dull}
       }
)";
  EXPECT_EQ(WritePovScene(MakeModel({{{"C", 2, 0, -1}}}), 0, options, UnitSettings(options)),
            Crlf(expected));
}

TEST(PovScene, WritesTheRequestedStepWithItsOwnBonds) {
  // Step 2 has moved the hydrogen and broken the bond of step 1.
  const StructureModel model = MakeModel(
      {{{"O", 0, 0, 0}, {"H", 1, 0, 0}}, {{"O", 0, 0, 0}, {"H", 0, 3, 0}}}, {{{0, 1}}, {}});
  const PovOptions options;
  const std::string second = WritePovScene(model, 1, options, UnitSettings(options));
  EXPECT_NE(second.find("< 0 ,  3 ,  0 >,  .170000004768372 "), std::string::npos);
  EXPECT_EQ(second.find("cylinder"), std::string::npos);
  EXPECT_NE(WritePovScene(model, 0, options, UnitSettings(options)).find("cylinder"),
            std::string::npos);
}

TEST(PovScene, HeaderFollowsPerspectiveFloorAndSky) {
  struct Case {
    PovPerspective perspective;
    bool floor, sky;
    const char* cameraAndLights;
  };
  const Case cases[] = {
      {PovPerspective::Strong, false, true, R"(        location  <0, 0,  8 >
        right <-4/3, 0, 0>
        direction <0, 0,  1 >
        look_at   <0, 0,  -2>
       }
light_source { < 4 ,  8 ,  16 > color White}
light_source { <0, 0,  8 > color Gray}
plane {<0,1,0>, 8  pigment {Bright_Blue_Sky}}
)"},
      {PovPerspective::Normal, true, true, R"(        location  <0, 0,  16 >
        right <-4/3, 0, 0>
        direction <0, 0,  2 >
        look_at   <0, 0,  -2>
       }
light_source { < 8 ,  16 ,  32 > color White}
light_source { <0, 0,  16 > color Gray}
plane {<0,1,0>,-5 pigment {checker color White color Red}}
plane {<0,1,0>, 16  pigment {Bright_Blue_Sky}}
)"},
      {PovPerspective::Weak, true, false, R"(        location  <0, 0,  32 >
        right <-4/3, 0, 0>
        direction <0, 0,  4 >
        look_at   <0, 0,  -2>
       }
light_source { < 16 ,  32 ,  64 > color White}
light_source { <0, 0,  32 > color Gray}
plane {<0,1,0>,-5 pigment {checker color White color Red}}
)"},
  };
  const std::string includes = R"(#include "colors.inc"    // The include files contain
#include "shapes.inc"    // pre-defined scene elements
#include "textures.inc"
camera {
)";
  for (const Case& c : cases) {
    PovOptions options;
    options.Perspective = c.perspective;
    options.FloorVisible = c.floor;
    options.SkyVisible = c.sky;
    const std::string text =
        WritePovScene(MakeModel({{{"C", 0, 0, 0}}}), 0, options, UnitSettings(options));
    const std::string header = Crlf(includes + c.cameraAndLights + "sphere {\n");
    EXPECT_EQ(text.substr(0, header.size()), header)
        << "perspective " << static_cast<int>(c.perspective);
  }
}

TEST(PovScene, SurfacesOfSpheresAndCylinders) {
  // Oxygen (240, 0, 0) bonded to hydrogen; the blocks of the oxygen sphere and of the first
  // (oxygen) half of the bond.
  struct Case {
    PovSurface surface;
    const char* sphereSurface;
    const char* cylinderSurface;
  };
  const Case cases[] = {
      {PovSurface::Shiny,
       "          pigment {color rgb < .941176470588235 ,  0 ,  0 >}       //<0-1,red, 0-1 "
       "green, 0-1 blue>\n          finish {Shiny}\n",
       "        pigment {color rgb < .941176470588235 ,  0 ,  0 >}\n          finish {Shiny}\n"},
      {PovSurface::Matt,
       "          pigment {color rgb < .941176470588235 ,  0 ,  0 >}       //<0-1,red, 0-1 "
       "green, 0-1 blue>\n          finish {Dull}\n",
       "        pigment {color rgb < .941176470588235 ,  0 ,  0 >}\n          finish {Dull}\n"},
      {PovSurface::PolishedChrome, "texture {Polished_Chrome}\n", "texture {Chrome_Texture}\n"},
      {PovSurface::Cork, "texture {Cork}\n", "texture {Chrome_Texture}\n"},
      {PovSurface::MetallicFinish,
       "texture {pigment{color rgb < .941176470588235 ,  0 ,  0 >} finish{reflection .6 phong .8 "
       "ambient 0.1 brilliance 6 roughness 0.001 diffuse 0.7 phong_size 120}}\n",
       "texture {pigment{color rgb < .941176470588235 ,  0 ,  0 >} finish{reflection .6 phong .8 "
       "ambient 0.1 diffuse 0.7 phong_size 120 reflection .6 phong .8 brilliance 6.0 ambient 0.1 "
       "diffuse 0.7 phong_size 120}}\n"},
      {PovSurface::Glass, "texture {Glass3}\n", "texture {Chrome_Texture}\n"},
  };
  const StructureModel model = MakeModel({{{"O", 0, 0, 0}, {"H", 1, 0, 0}}}, {{{0, 1}}});
  for (const Case& c : cases) {
    PovOptions options;
    options.Surface = c.surface;
    const std::string text = WritePovScene(model, 0, options, UnitSettings(options));
    const std::string sphere = Crlf(std::string("sphere {\n< 0 ,  0 ,  0 >,  .270000004768372    "
                                                "//<,x,y,z>, radius\n") +
                                    c.sphereSurface + "       }\n");
    const std::string cylinder = Crlf(std::string("cylinder {\n< 0 ,  0 ,  0 >,  // Center of one "
                                                  "end\n< .5 ,  0 ,  0 >,       // Center of "
                                                  "other end\n .05      // Radius\n") +
                                      c.cylinderSurface + "      }\n");
    EXPECT_NE(text.find(sphere), std::string::npos) << "surface " << static_cast<int>(c.surface);
    EXPECT_NE(text.find(cylinder), std::string::npos) << "surface " << static_cast<int>(c.surface);
  }
}

TEST(PovScene, VisibilityTicksDoNotChangeTheScene) {
  PovOptions shown;
  PovOptions hidden;
  hidden.AtomsVisible = false;
  hidden.BondsVisible = false;
  const StructureModel model = WaterAndNitrogen();
  EXPECT_EQ(WritePovScene(model, 0, hidden, UnitSettings(hidden)),
            WritePovScene(model, 0, shown, UnitSettings(shown)));
}

TEST(PovScene, EnlargedViewDoublesRadiiWithCoordinates) {
  // The view after an enlargement by 2: coordinates doubled, ScaleFactor 2.
  const StructureModel model = MakeModel({{{"O", 0, 0, 0}, {"H", 2.5F, 0, 0}}}, {{{0, 1}}});
  PovOptions options;
  options.AtomSize = PovAtomSize::Vdw;
  const std::string text = WritePovScene(model, 0, options, UnitSettings(options, 2.0F));
  EXPECT_NE(text.find("< 2.5 ,  0 ,  0 >,  1.70000004768372 "), std::string::npos);  // 2 x .85
  EXPECT_NE(text.find(" .1      // Radius"), std::string::npos);                     // 2 x .05
}

TEST(PovScene, AtomAtTheEdgeOfTheDrawingAreaLandsAtTwoAndAHalf) {
  // R = 10: the drawing area spans -6 to +6 view units.
  const StructureModel model = MakeModel({{{"C", -6, 6, 0}}}, {}, 10.0F);
  const PovOptions options;
  const SceneSettings settings =
      ComputeSceneSettings(options, DrawingAreaLeftEdge(model), model.ScaleFactor);
  EXPECT_NE(WritePovScene(model, 0, options, settings).find("<-2.5 ,  2.5 ,  0 >, "),
            std::string::npos);
}

TEST(PovScene, SceneSettingsFollowOptionsEdgeAndScale) {
  struct Case {
    PovAtomSize atomSize;
    PovBondSize bondSize;
    PovPerspective perspective;
    double leftEdge;
    float scaleFactor;
    SceneSettings expected;  // SceneScale, atom size factor, cylinder radius, D, Z
  };
  const Case cases[] = {
      {PovAtomSize::VerySmall,
       PovBondSize::Thin,
       PovPerspective::Strong,
       -2.5,
       1.0F,
       {1.0, 0.1, 0.025, 8, 1}},
      {PovAtomSize::Small,
       PovBondSize::Medium,
       PovPerspective::Normal,
       -5.0,
       1.0F,
       {0.5, 0.2, 0.025, 16, 2}},
      {PovAtomSize::Covalent,
       PovBondSize::Thick,
       PovPerspective::Weak,
       -3.0,
       2.0F,
       {5.0 / 6.0, 1.2, 5.0 / 6.0 * 5 * 2 * 0.025, 32, 4}},
      {PovAtomSize::Vdw,
       PovBondSize::Medium,
       PovPerspective::Normal,
       -1.25,
       0.5F,
       {2.0, 0.5, 0.05, 16, 2}},
      // All atoms at one point: no drawing scale; the scene keeps view units.
      {PovAtomSize::Small,
       PovBondSize::Medium,
       PovPerspective::Normal,
       0.0,
       1.0F,
       {1.0, 0.2, 0.05, 16, 2}},
  };
  for (const Case& c : cases) {
    PovOptions options;
    options.AtomSize = c.atomSize;
    options.BondSize = c.bondSize;
    options.Perspective = c.perspective;
    const SceneSettings s = ComputeSceneSettings(options, c.leftEdge, c.scaleFactor);
    SCOPED_TRACE("left edge " + std::to_string(c.leftEdge));
    EXPECT_DOUBLE_EQ(s.SceneScale, c.expected.SceneScale);
    EXPECT_DOUBLE_EQ(s.AtomSizeFactor, c.expected.AtomSizeFactor);
    EXPECT_DOUBLE_EQ(s.CylinderRadius, c.expected.CylinderRadius);
    EXPECT_DOUBLE_EQ(s.CameraDistance, c.expected.CameraDistance);
    EXPECT_DOUBLE_EQ(s.DirectionDepth, c.expected.DirectionDepth);
  }
}

TEST(FrameSuffix, CodesOfStepNumbers) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {1, "aa"},   {2, "ab"},   {26, "az"},   {27, "ba"},   {53, "ca"}, {100, "dv"},
      {101, "dw"}, {676, "zz"}, {677, "aaa"}, {678, "aab"}, {0, ""},    {-3, ""},
  };
  for (const auto& [n, code] : cases) EXPECT_EQ(FrameSuffix(n), code) << "step " << n;
}

TEST(FrameSuffix, EveryStepHasItsOwnCode) {
  std::set<std::string> codes;
  for (std::int64_t n = 1; n <= 20000; ++n) {
    const std::string code = FrameSuffix(n);
    ASSERT_TRUE(codes.insert(code).second) << "step " << n << " repeats " << code;
    ASSERT_EQ(code.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
  }
}

}  // namespace
}  // namespace quorvel
