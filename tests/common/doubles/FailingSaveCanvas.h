#pragma once
// An image canvas whose picture saves can be made to fail for one file name.

#include <string>

#include "platform/ImageCanvas.h"

namespace quorvel {

class FailingSaveCanvas : public ImageCanvas {
 public:
  using ImageCanvas::ImageCanvas;
  std::string failName;  // saving to a path that ends in this name fails
  bool SavePicture(const std::string& path, PictureFormat format) override {
    if (!failName.empty() && path.size() >= failName.size() &&
        path.compare(path.size() - failName.size(), failName.size(), failName) == 0)
      return false;
    return ImageCanvas::SavePicture(path, format);
  }
};

}  // namespace quorvel
