#include "raytrace/PovScene.h"

#include <cmath>

#include "model/numbers.h"
#include "platform/Colour.h"

namespace quorvel {

namespace {

constexpr const char* kEol = "\r\n";

// A number as scene files hold it: a blank unless negative, the digits, one blank.
std::string Num(double value) { return PrintNumber(value); }

struct Point {
  double x = 0, y = 0, z = 0;
};

std::string Triple(const Point& p) {
  return "<" + Num(p.x) + ", " + Num(p.y) + ", " + Num(p.z) + ">";
}

std::string ColourTriple(Colour colour) {
  return "<" + Num(RedOf(colour) / 255.0) + ", " + Num(GreenOf(colour) / 255.0) + ", " +
         Num(BlueOf(colour) / 255.0) + ">";
}

class SceneText {
 public:
  void Line(const std::string& text) {
    text_ += text;
    text_ += kEol;
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

void WriteHeader(SceneText& out, const PovOptions& options, const SceneSettings& s) {
  const double d = s.CameraDistance;
  out.Line("#include \"colors.inc\"    // The include files contain");
  out.Line("#include \"shapes.inc\"    // pre-defined scene elements");
  out.Line("#include \"textures.inc\"");
  out.Line("camera {");
  out.Line("        location  <0, 0, " + Num(d) + ">");
  // The images are 4:3, so the image plane is 4/3 wide: atoms stay round. The minus sign
  // turns the left-handed scene into the viewer's right-handed one.
  out.Line("        right <-4/3, 0, 0>");
  out.Line("        direction <0, 0, " + Num(s.DirectionDepth) + ">");
  out.Line("        look_at   <0, 0,  -2>");
  out.Line("       }");
  out.Line("light_source { <" + Num(std::fabs(d / 2)) + ", " + Num(std::fabs(d)) + ", " +
           Num(2 * d) + "> color White}");
  out.Line("light_source { <0, 0, " + Num(d) + "> color Gray}");
  if (options.FloorVisible) out.Line("plane {<0,1,0>,-5 pigment {checker color White color Red}}");
  if (options.SkyVisible)
    out.Line("plane {<0,1,0>," + Num(std::fabs(d)) + " pigment {Bright_Blue_Sky}}");
}

void WriteSphereSurface(SceneText& out, PovSurface surface, Colour colour) {
  switch (surface) {
    case PovSurface::Shiny:
    case PovSurface::Matt:
      out.Line("          pigment {color rgb " + ColourTriple(colour) +
               "}       //<0-1,red, 0-1 green, 0-1 blue>");
      out.Line(surface == PovSurface::Shiny ? "          finish {Shiny}"
                                            : "          finish {Dull}");
      break;
    case PovSurface::PolishedChrome:
      out.Line("texture {Polished_Chrome}");
      break;
    case PovSurface::Cork:
      out.Line("texture {Cork}");
      break;
    case PovSurface::MetallicFinish:
      out.Line("texture {pigment{color rgb " + ColourTriple(colour) +
               "} finish{reflection .6 phong .8 ambient 0.1 brilliance 6 roughness 0.001 "
               "diffuse 0.7 phong_size 120}}");
      break;
    case PovSurface::Glass:
      out.Line("texture {Glass3}");
      break;
  }
}

// Bonds of chrome, cork and glass pictures are all chrome.
void WriteCylinderSurface(SceneText& out, PovSurface surface, Colour colour) {
  switch (surface) {
    case PovSurface::Shiny:
    case PovSurface::Matt:
      out.Line("        pigment {color rgb " + ColourTriple(colour) + "}");
      out.Line(surface == PovSurface::Shiny ? "          finish {Shiny}"
                                            : "          finish {Dull}");
      break;
    case PovSurface::PolishedChrome:
    case PovSurface::Cork:
    case PovSurface::Glass:
      out.Line("texture {Chrome_Texture}");
      break;
    case PovSurface::MetallicFinish:
      out.Line("texture {pigment{color rgb " + ColourTriple(colour) +
               "} finish{reflection .6 phong .8 ambient 0.1 diffuse 0.7 phong_size 120 "
               "reflection .6 phong .8 brilliance 6.0 ambient 0.1 diffuse 0.7 phong_size 120}}");
      break;
  }
}

void WriteCylinder(SceneText& out, const Point& from, const Point& to, double radius,
                   PovSurface surface, Colour colour) {
  out.Line("cylinder {");
  out.Line(Triple(from) + ",  // Center of one end");
  out.Line(Triple(to) + ",       // Center of other end");
  out.Line(Num(radius) + "     // Radius");
  WriteCylinderSurface(out, surface, colour);
  out.Line("      }");
}

}  // namespace

double DrawingAreaLeftEdge(const StructureModel& model) {
  return -0.6 * static_cast<double>(model.ViewRange);
}

SceneSettings ComputeSceneSettings(const PovOptions& options, double leftEdge, float scaleFactor) {
  SceneSettings s;
  const double edge = std::fabs(leftEdge);
  s.SceneScale = (edge > 0 && std::isfinite(edge)) ? 5.0 / (2.0 * edge) : 1.0;

  const double scale = static_cast<double>(scaleFactor);
  switch (options.AtomSize) {
    case PovAtomSize::VerySmall:
      s.AtomSizeFactor = 0.1 * scale;
      break;
    case PovAtomSize::Small:
      s.AtomSizeFactor = 0.2 * scale;
      break;
    case PovAtomSize::Covalent:
      s.AtomSizeFactor = 3.0 / 5.0 * scale;
      break;
    case PovAtomSize::Vdw:
      s.AtomSizeFactor = 1.0 * scale;
      break;
  }

  double width = 2.0;
  switch (options.BondSize) {
    case PovBondSize::Thin:
      width = 1.0;
      break;
    case PovBondSize::Medium:
      width = 2.0;
      break;
    case PovBondSize::Thick:
      width = 5.0;
      break;
  }
  s.CylinderRadius = s.SceneScale * width * scale * 0.025;

  switch (options.Perspective) {
    case PovPerspective::Strong:
      s.CameraDistance = 8;
      s.DirectionDepth = 1;
      break;
    case PovPerspective::Normal:
      s.CameraDistance = 16;
      s.DirectionDepth = 2;
      break;
    case PovPerspective::Weak:
      s.CameraDistance = 32;
      s.DirectionDepth = 4;
      break;
  }
  return s;
}

std::string WritePovScene(const StructureModel& model, std::int32_t step, const PovOptions& options,
                          const SceneSettings& settings) {
  SceneText out;
  WriteHeader(out, options, settings);

  const auto scaled = [&](std::int32_t atom) {
    const std::size_t i = model.Index(atom, step);
    return Point{static_cast<double>(model.ViewX[i]) * settings.SceneScale,
                 static_cast<double>(model.ViewY[i]) * settings.SceneScale,
                 static_cast<double>(model.ViewZ[i]) * settings.SceneScale};
  };

  const std::int32_t atoms = model.StepAtomCount[static_cast<std::size_t>(step)];
  for (std::int32_t atom = 0; atom < atoms; ++atom) {
    const double radius = static_cast<double>(model.AtomRadius(atom, step)) * settings.SceneScale *
                          settings.AtomSizeFactor;
    out.Line("sphere {");
    out.Line(Triple(scaled(atom)) + ", " + Num(radius) + "   //<,x,y,z>, radius");
    WriteSphereSurface(out, options.Surface, model.AtomColour(atom, step));
    out.Line("       }");
  }

  // Every bond is split at its middle, each half in the colour of the atom at its end.
  for (const BondPair& bond : model.Bonds.List(step)) {
    const Point a = scaled(bond.first);
    const Point b = scaled(bond.second);
    const Point middle{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
    WriteCylinder(out, a, middle, settings.CylinderRadius, options.Surface,
                  model.AtomColour(bond.first, step));
    WriteCylinder(out, middle, b, settings.CylinderRadius, options.Surface,
                  model.AtomColour(bond.second, step));
  }
  return out.Take();
}

std::string FrameSuffix(std::int64_t n) {
  if (n < 1) return {};
  // Codes of two letters first, then of three, and so on: each length has 26^length codes.
  std::int64_t index = n - 1;
  int letters = 2;
  std::int64_t block = 26 * 26;
  while (index >= block) {
    index -= block;
    ++letters;
    block *= 26;
  }
  std::string code(static_cast<std::size_t>(letters), 'a');
  for (int k = letters - 1; k >= 0; --k) {
    code[static_cast<std::size_t>(k)] = static_cast<char>('a' + index % 26);
    index /= 26;
  }
  return code;
}

}  // namespace quorvel
