#pragma once
// Pre-painted lit spheres for the Shaded drawing mode, one per colour, size and quarter-pixel
// position, as DiscSprites keeps flat discs: a structure has a handful of element colours at
// a few sizes, so each sphere is shaded once and then only copied.
//
// The shading: one light from the upper left, in front of the screen; a diffuse term (the
// cosine between the surface normal and the light) over a little ambient light, and a white
// specular term where the normal halves the angle between the light and the eye. The rim is
// antialiased by the pixel's covered fraction.

#include <QImage>
#include <cstdint>
#include <unordered_map>

#include "platform/Colour.h"

namespace quorvel {

// The light's direction in screen axes (x right, y down, z towards the viewer), unit length.
struct LightDirection {
  double x, y, z;
};
LightDirection SphereLight();

// Where the specular highlight of a sphere lies, as an offset from its centre in units of the
// radius (screen axes): the point whose normal halves the light and the eye direction.
void HighlightOffset(double& dx, double& dy);

class SphereSprites {
 public:
  // Spheres up to this radius (pixels) come from the cache; larger ones are shaded directly.
  static constexpr double kMaxRadius = 64.0;
  static constexpr int kSubPixel = 4;

  struct Placed {
    const QImage* image;
    int left, top;  // pixel of the sprite's top left corner
  };

  // The sprite of a sphere of `radius` pixels (kept to an eighth of a pixel) centred at
  // (cx, cy) in `colour`.
  Placed Get(double cx, double cy, double radius, Colour colour);

  // A sphere shaded into a new image of its own: the sprite's pixels, with the centre at
  // (margin + fx, margin + fy) where margin = ceil(radius) + 1.
  static QImage Paint(double radius, double fx, double fy, Colour colour);

  std::size_t Size() const { return cache_.size(); }

 private:
  struct Key {
    std::int32_t radiusEighths;
    Colour colour;
    std::int8_t fx, fy;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  std::unordered_map<Key, QImage, KeyHash> cache_;
};

}  // namespace quorvel
