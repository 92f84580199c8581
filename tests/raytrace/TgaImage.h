#pragma once
// Reads the uncompressed 24-bit Targa files POV-Ray writes, enough to look at their pixels.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace quorvel::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

struct TgaImage {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;  // row 0 at the top
  std::string error;        // empty when the file was read

  Rgb At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

inline TgaImage ReadTga(const std::string& path) {
  TgaImage image;
  const std::string text = ReadWholeFile(path).bytes;
  const std::vector<unsigned char> bytes(text.begin(), text.end());
  if (bytes.size() < 18) {
    image.error = "no Targa header in " + path;
    return image;
  }
  const auto word = [&](std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); };
  if (bytes[2] != 2 || bytes[16] != 24) {
    image.error = "not an uncompressed 24-bit Targa file";
    return image;
  }
  image.width = word(12);
  image.height = word(14);
  const bool topFirst = (bytes[17] & 0x20) != 0;
  const std::size_t start = 18 + bytes[0] + (bytes[1] ? word(5) * ((bytes[7] + 7) / 8) : 0);
  const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
  if (bytes.size() < start + count * 3) {
    image.error = "Targa pixel data cut short";
    return image;
  }
  image.pixels.resize(count);
  for (int y = 0; y < image.height; ++y) {
    const int row = topFirst ? y : image.height - 1 - y;
    for (int x = 0; x < image.width; ++x) {
      const std::size_t at =
          start + (static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)) * 3;
      image.pixels[static_cast<std::size_t>(row) * image.width + x] = {bytes[at + 2], bytes[at + 1],
                                                                       bytes[at]};
    }
  }
  return image;
}

}  // namespace quorvel::test
