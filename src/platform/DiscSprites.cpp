#include "platform/DiscSprites.h"

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <algorithm>
#include <cmath>

#include "platform/QtConvert.h"

namespace quorvel {
namespace {

// A bound on what the cache holds; a new structure or zoom level simply starts it afresh.
constexpr std::size_t kMaxSprites = 2048;

}  // namespace

std::size_t DiscSprites::KeyHash::operator()(const Key& k) const {
  std::uint64_t h = static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.radiusEighths));
  h = h * 0x9E3779B97F4A7C15ULL ^ k.fill;
  h = h * 0x9E3779B97F4A7C15ULL ^ k.outline;
  h = h * 0x9E3779B97F4A7C15ULL ^
      static_cast<std::uint64_t>(
          (static_cast<std::uint32_t>(static_cast<std::uint16_t>(k.widthEighths)) << 16) |
          (static_cast<std::uint32_t>(static_cast<std::uint8_t>(k.fx)) << 8) |
          static_cast<std::uint8_t>(k.fy));
  return static_cast<std::size_t>(h ^ (h >> 29));
}

DiscSprites::Placed DiscSprites::Get(double cx, double cy, double radius, Colour fill,
                                     Colour outline, double width) {
  const double floorX = std::floor(cx);
  const double floorY = std::floor(cy);
  Key key{};
  key.radiusEighths = static_cast<std::int32_t>(std::lround(radius * 8.0));
  key.fill = fill;
  key.outline = outline;
  key.widthEighths = static_cast<std::int16_t>(std::clamp(std::lround(width * 8.0), 1L, 32767L));
  key.fx = static_cast<std::int8_t>(std::lround((cx - floorX) * kSubPixel) % kSubPixel);
  key.fy = static_cast<std::int8_t>(std::lround((cy - floorY) * kSubPixel) % kSubPixel);
  // A rounding of the fraction up to a whole pixel moves to the next pixel.
  const double shiftX = std::lround((cx - floorX) * kSubPixel) == kSubPixel ? 1.0 : 0.0;
  const double shiftY = std::lround((cy - floorY) * kSubPixel) == kSubPixel ? 1.0 : 0.0;

  const double r = key.radiusEighths / 8.0;
  const double halfWidth = 0.5 * key.widthEighths / 8.0;
  const int margin = static_cast<int>(std::ceil(r + halfWidth)) + 1;
  const int size = 2 * margin + 1;

  auto found = cache_.find(key);
  if (found == cache_.end()) {
    if (cache_.size() >= kMaxSprites) cache_.clear();
    QImage sprite(size, size, QImage::Format_ARGB32_Premultiplied);
    sprite.fill(Qt::transparent);
    QPainter p(&sprite);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF centre(margin + static_cast<double>(key.fx) / kSubPixel,
                         margin + static_cast<double>(key.fy) / kSubPixel);
    // The outline is a disc under the inside: the same pixels as a stroke centred on the rim.
    p.setBrush(ToQColor(outline));
    p.drawEllipse(centre, r + halfWidth, r + halfWidth);
    if (fill != outline && r > halfWidth) {
      p.setBrush(ToQColor(fill));
      p.drawEllipse(centre, r - halfWidth, r - halfWidth);
    }
    p.end();
    found = cache_.emplace(key, std::move(sprite)).first;
  }
  return {&found->second, static_cast<int>(floorX + shiftX) - margin,
          static_cast<int>(floorY + shiftY) - margin};
}

}  // namespace quorvel
