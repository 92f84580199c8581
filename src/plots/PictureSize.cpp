#include "plots/PictureSize.h"

#include <cmath>

#include "model/numbers.h"

namespace quorvel {
namespace {

std::optional<int> WholePixels(std::string_view text) {
  std::size_t used = 0;
  const double v = ReadLeadingNumber(text, &used);
  if (used == 0 || text.find_first_not_of(" \t", used) != std::string_view::npos)
    return std::nullopt;
  if (v != std::floor(v) || v < kMinPicturePixels || v > kMaxPicturePixels) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(std::string_view text) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const std::optional<int> w = WholePixels(text.substr(0, x));
  const std::optional<int> h = WholePixels(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return PictureSize{*w, *h};
}

}  // namespace quorvel
