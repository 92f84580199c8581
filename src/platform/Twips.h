#pragma once
// Window measures: control places are designed in twips (15 to a pixel at the screen
// resolution the windows were laid out for) and shown in whole pixels.

namespace quorvel {

constexpr int kTwipsPerPixel = 15;
constexpr int TwipsToPixels(int twips) { return twips / kTwipsPerPixel; }

struct PixelRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

struct PixelSize {
  int width = 0, height = 0;
  bool operator==(const PixelSize&) const = default;
};

}  // namespace quorvel
