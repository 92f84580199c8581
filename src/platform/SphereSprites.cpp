#include "platform/SphereSprites.h"

#include <algorithm>
#include <cmath>

namespace quorvel {
namespace {

// A bound on what the cache holds; a new structure or zoom level simply starts it afresh.
constexpr std::size_t kMaxSprites = 4096;

constexpr double kAmbient = 0.22;
constexpr double kDiffuse = 0.78;
constexpr double kSpecular = 0.55;
constexpr double kShininess = 32.0;

// Upper left, in front: the usual studio light of molecular pictures.
constexpr double kLightX = -0.45, kLightY = -0.55, kLightZ = 0.70;

LightDirection Normalised(double x, double y, double z) {
  const double n = std::sqrt(x * x + y * y + z * z);
  return {x / n, y / n, z / n};
}

// The half vector between the light and the eye (0, 0, 1).
LightDirection HalfVector() {
  const LightDirection l = SphereLight();
  return Normalised(l.x, l.y, l.z + 1.0);
}

}  // namespace

LightDirection SphereLight() { return Normalised(kLightX, kLightY, kLightZ); }

void HighlightOffset(double& dx, double& dy) {
  const LightDirection h = HalfVector();
  dx = h.x;
  dy = h.y;
}

std::size_t SphereSprites::KeyHash::operator()(const Key& k) const {
  std::uint64_t h = static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.radiusEighths));
  h = h * 0x9E3779B97F4A7C15ULL ^ k.colour;
  h = h * 0x9E3779B97F4A7C15ULL ^
      static_cast<std::uint64_t>(
          (static_cast<std::uint32_t>(static_cast<std::uint8_t>(k.fx)) << 8) |
          static_cast<std::uint8_t>(k.fy));
  return static_cast<std::size_t>(h ^ (h >> 29));
}

QImage SphereSprites::Paint(double radius, double fx, double fy, Colour colour) {
  const double r = std::max(radius, 0.25);
  const int margin = static_cast<int>(std::ceil(r)) + 1;
  const int size = 2 * margin + 1;
  QImage sprite(size, size, QImage::Format_ARGB32_Premultiplied);
  const LightDirection l = SphereLight();
  const LightDirection h = HalfVector();
  const double red = RedOf(colour), green = GreenOf(colour), blue = BlueOf(colour);
  const double cx = margin + fx, cy = margin + fy;
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<QRgb*>(sprite.scanLine(y));
    const double py = (y + 0.5 - cy) / r;
    for (int x = 0; x < size; ++x) {
      const double px = (x + 0.5 - cx) / r;
      const double d = std::sqrt(px * px + py * py);
      // The covered fraction of the pixel: one pixel of soft rim.
      const double coverage = std::clamp(r * (1.0 - d) + 0.5, 0.0, 1.0);
      if (coverage <= 0.0) {
        row[x] = 0;
        continue;
      }
      // At the rim the normal lies in the screen plane.
      const double k = d > 1.0 ? 1.0 / d : 1.0;
      const double nx = px * k, ny = py * k;
      const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
      const double diffuse = std::max(0.0, nx * l.x + ny * l.y + nz * l.z);
      const double spec = std::pow(std::max(0.0, nx * h.x + ny * h.y + nz * h.z), kShininess);
      const double light = kAmbient + kDiffuse * diffuse;
      const double white = 255.0 * kSpecular * spec;
      auto channel = [&](double c) {
        return static_cast<int>(std::lround(std::min(255.0, c * light + white) * coverage));
      };
      row[x] = qRgba(channel(red), channel(green), channel(blue),
                     static_cast<int>(std::lround(255.0 * coverage)));
    }
  }
  return sprite;
}

SphereSprites::Placed SphereSprites::Get(double cx, double cy, double radius, Colour colour) {
  const double floorX = std::floor(cx);
  const double floorY = std::floor(cy);
  Key key{};
  key.radiusEighths = static_cast<std::int32_t>(std::max(1L, std::lround(radius * 8.0)));
  key.colour = colour;
  const long subX = std::lround((cx - floorX) * kSubPixel);
  const long subY = std::lround((cy - floorY) * kSubPixel);
  key.fx = static_cast<std::int8_t>(subX % kSubPixel);
  key.fy = static_cast<std::int8_t>(subY % kSubPixel);
  // A rounding of the fraction up to a whole pixel moves to the next pixel.
  const double shiftX = subX == kSubPixel ? 1.0 : 0.0;
  const double shiftY = subY == kSubPixel ? 1.0 : 0.0;
  const double r = key.radiusEighths / 8.0;
  const int margin = static_cast<int>(std::ceil(r)) + 1;

  auto found = cache_.find(key);
  if (found == cache_.end()) {
    if (cache_.size() >= kMaxSprites) cache_.clear();
    found = cache_
                .emplace(key, Paint(r, static_cast<double>(key.fx) / kSubPixel,
                                    static_cast<double>(key.fy) / kSubPixel, colour))
                .first;
  }
  return {&found->second, static_cast<int>(floorX + shiftX) - margin,
          static_cast<int>(floorY + shiftY) - margin};
}

}  // namespace quorvel
