#pragma once
// Converter hooks for tests: keep every text file shown (with its chunk limit) and count the
// times the viewer was asked for.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "mopac/ReactionPath.h"

namespace quorvel {

class RecordingConverterHooks : public ConverterHooks {
 public:
  std::vector<std::pair<std::string, std::int32_t>> textViews;
  int viewerShows = 0;
  void ShowTextFile(const std::string& path, std::int32_t chunkLimit) override {
    textViews.emplace_back(path, chunkLimit);
  }
  void ShowViewer() override { ++viewerShows; }
};

}  // namespace quorvel
