#pragma once
// Pre-painted discs for the drawing area. A structure has few distinct discs (a handful of
// elements at one size), so painting each once and copying it is far cheaper than having
// the painter build and fill an antialiased ellipse path for every atom of every redraw.

#include <QImage>
#include <cstdint>
#include <unordered_map>

#include "platform/Colour.h"

namespace quorvel {

class DiscSprites {
 public:
  // Discs up to this radius (pixels) come from the cache; larger ones are painted directly.
  static constexpr double kMaxRadius = 48.0;
  // Sub-pixel positions are kept to a quarter pixel.
  static constexpr int kSubPixel = 4;

  struct Placed {
    const QImage* image;
    int left, top;  // pixel of the sprite's top left corner
  };

  // The sprite of a disc of `radius` pixels centred at (cx, cy), filled with `fill` and
  // outlined in `outline` with a line of `width` pixels centred on the rim (kept to an eighth
  // of a pixel, as the radius is).
  Placed Get(double cx, double cy, double radius, Colour fill, Colour outline, double width);

 private:
  struct Key {
    std::int32_t radiusEighths;
    Colour fill, outline;
    std::int16_t widthEighths;
    std::int8_t fx, fy;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  std::unordered_map<Key, QImage, KeyHash> cache_;
};

}  // namespace quorvel
