#pragma once
// Which step each frame of a movie shows: the steps of a range with a skip, played once,
// as a loop, or back and forth as the viewer's ping-pong plays them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

enum class MovieOrder { Once, Loop, PingPong };

// "once", "loop", "pong" as the batch tool spells them.
std::optional<MovieOrder> MovieOrderNamed(std::string_view name);

// The choice of frames. Steps are 1-based as the user counts them.
struct MovieFrameChoice {
  std::int32_t from = 1;
  std::int32_t to = 1;
  std::int32_t skip = 1;  // every skip-th step of the range
  MovieOrder order = MovieOrder::Once;
  std::int32_t cycles = 1;  // repeats of a loop or ping-pong pass; a single pass for Once
};

// The most frames one movie may have: an hour at 30 frames a second.
constexpr std::int64_t kMaxMovieFrames = 108000;

// All steps of a sequence of `stepCount` steps, once.
MovieFrameChoice WholeSequence(std::int32_t stepCount);

// Empty when the choice fits a sequence of `stepCount` steps, otherwise the message.
std::string CheckMovieFrames(const MovieFrameChoice& choice, std::int32_t stepCount);

// The 0-based step of every frame. The range's steps are from, from + skip, ... up to `to`.
// A loop pass shows them in order; a ping-pong pass shows them forwards and back without
// repeating the end steps (1 2 3 2 for three steps), so passes join seamlessly when the
// movie repeats; a range of one step gives one frame per pass. Once is one loop pass.
// An invalid choice (CheckMovieFrames) gives no frames.
std::vector<std::int32_t> MovieFrameSteps(const MovieFrameChoice& choice, std::int32_t stepCount);

}  // namespace quorvel
