#include "viewer/MovieFrames.h"

#include "model/numbers.h"

namespace quorvel {
namespace {

std::int64_t PassLength(std::int64_t rangeSteps, MovieOrder order) {
  if (order == MovieOrder::PingPong && rangeSteps > 1) return 2 * (rangeSteps - 1);
  return rangeSteps;
}

std::int64_t RangeSteps(const MovieFrameChoice& c) {
  return (static_cast<std::int64_t>(c.to) - c.from) / c.skip + 1;
}

}  // namespace

std::optional<MovieOrder> MovieOrderNamed(std::string_view name) {
  if (name == "once") return MovieOrder::Once;
  if (name == "loop") return MovieOrder::Loop;
  if (name == "pong") return MovieOrder::PingPong;
  return std::nullopt;
}

MovieFrameChoice WholeSequence(std::int32_t stepCount) {
  MovieFrameChoice choice;
  choice.to = stepCount;
  return choice;
}

std::string CheckMovieFrames(const MovieFrameChoice& c, std::int32_t stepCount) {
  if (stepCount < 1) return "There are no steps to make a movie of.";
  if (c.from < 1 || c.to > stepCount || c.from > c.to) {
    return "The steps of the movie run from 1 to " + IntegerText(stepCount) +
           ", with the first no later than the last.";
  }
  if (c.skip < 1) return "The step skip must be 1 or more.";
  if (c.cycles < 1) return "The number of cycles must be 1 or more.";
  const std::int64_t cycles = c.order == MovieOrder::Once ? 1 : c.cycles;
  if (PassLength(RangeSteps(c), c.order) * cycles > kMaxMovieFrames) {
    return "A movie has at most " + IntegerText(kMaxMovieFrames) + " frames.";
  }
  return {};
}

std::vector<std::int32_t> MovieFrameSteps(const MovieFrameChoice& c, std::int32_t stepCount) {
  std::vector<std::int32_t> frames;
  if (!CheckMovieFrames(c, stepCount).empty()) return frames;
  std::vector<std::int32_t> range;
  for (std::int64_t s = c.from; s <= c.to; s += c.skip)
    range.push_back(static_cast<std::int32_t>(s - 1));
  std::vector<std::int32_t> pass = range;
  if (c.order == MovieOrder::PingPong) {
    for (std::size_t i = range.size() - 1; i > 1; --i) pass.push_back(range[i - 1]);
  }
  const std::int32_t cycles = c.order == MovieOrder::Once ? 1 : c.cycles;
  frames.reserve(pass.size() * static_cast<std::size_t>(cycles));
  for (std::int32_t k = 0; k < cycles; ++k) frames.insert(frames.end(), pass.begin(), pass.end());
  return frames;
}

}  // namespace quorvel
