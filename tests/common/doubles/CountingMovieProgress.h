#pragma once
// Movie progress for tests: keeps every frame count reported and the total, and asks to stop
// after a chosen frame.

#include <cstdint>
#include <vector>

#include "viewer/Movie.h"

namespace quorvel {

class CountingMovieProgress : public MovieProgress {
 public:
  explicit CountingMovieProgress(std::int64_t cancelAfter = -1) : cancelAfter_(cancelAfter) {}
  bool FrameDone(std::int64_t done, std::int64_t of) override {
    calls.push_back(done);
    total = of;
    return done != cancelAfter_;
  }
  std::vector<std::int64_t> calls;
  std::int64_t total = 0;

 private:
  std::int64_t cancelAfter_;
};

}  // namespace quorvel
