#pragma once
// The size of an exported picture of a plot, typed as "800x500".

#include <optional>
#include <string_view>

namespace quorvel {

struct PictureSize {
  int width = 800;
  int height = 500;
};

inline constexpr int kMinPicturePixels = 16;
inline constexpr int kMaxPicturePixels = 10000;

// "WxH" (or "W x H", "WXH") with both whole numbers from 16 to 10000.
std::optional<PictureSize> ReadPictureSize(std::string_view text);

}  // namespace quorvel
