// The steps a movie's frames show: range, skip, order and cycles, and the choices refused.
#include "viewer/MovieFrames.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvel {
namespace {

MovieFrameChoice Choice(std::int32_t from, std::int32_t to, std::int32_t skip, MovieOrder order,
                        std::int32_t cycles) {
  MovieFrameChoice c;
  c.from = from;
  c.to = to;
  c.skip = skip;
  c.order = order;
  c.cycles = cycles;
  return c;
}

TEST(MovieFrameSteps, RangeSkipOrderAndCycles) {
  using V = std::vector<std::int32_t>;
  struct Case {
    MovieFrameChoice choice;
    std::int32_t steps;
    V frames;  // 0-based steps
  };
  const Case cases[] = {
      {Choice(1, 4, 1, MovieOrder::Once, 3), 4, V{0, 1, 2, 3}},  // once ignores cycles
      {Choice(1, 3, 1, MovieOrder::Loop, 2), 3, V{0, 1, 2, 0, 1, 2}},
      {Choice(1, 4, 1, MovieOrder::PingPong, 1), 4, V{0, 1, 2, 3, 2, 1}},
      {Choice(1, 3, 1, MovieOrder::PingPong, 2), 3, V{0, 1, 2, 1, 0, 1, 2, 1}},
      {Choice(1, 2, 1, MovieOrder::PingPong, 2), 2, V{0, 1, 0, 1}},
      {Choice(2, 9, 3, MovieOrder::Once, 1), 10, V{1, 4, 7}},  // 2, 5, 8: 9 is not reached
      {Choice(2, 8, 3, MovieOrder::PingPong, 1), 10, V{1, 4, 7, 4}},
      {Choice(5, 5, 1, MovieOrder::PingPong, 3), 9, V{4, 4, 4}},  // one step, one per pass
      {Choice(3, 3, 7, MovieOrder::Loop, 2), 3, V{2, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckMovieFrames(c.choice, c.steps), "");
    EXPECT_EQ(MovieFrameSteps(c.choice, c.steps), c.frames)
        << c.choice.from << ".." << c.choice.to << " skip " << c.choice.skip;
  }
}

TEST(MovieFrameSteps, AVibrationIsItsTwentyFramesTimesTheCycles) {
  const std::vector<std::int32_t> frames =
      MovieFrameSteps(Choice(1, 20, 1, MovieOrder::Loop, 3), 20);
  ASSERT_EQ(frames.size(), 60u);
  for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], static_cast<int>(i % 20));
}

TEST(MovieFrameSteps, ChoicesOutsideTheSequenceAreRefusedWithTheReason) {
  struct Case {
    MovieFrameChoice choice;
    std::int32_t steps;
    const char* message;
  };
  const Case cases[] = {
      {Choice(0, 3, 1, MovieOrder::Once, 1), 3,
       "The steps of the movie run from 1 to 3, with the first no later than the last."},
      {Choice(1, 4, 1, MovieOrder::Once, 1), 3,
       "The steps of the movie run from 1 to 3, with the first no later than the last."},
      {Choice(3, 2, 1, MovieOrder::Once, 1), 3,
       "The steps of the movie run from 1 to 3, with the first no later than the last."},
      {Choice(1, 3, 0, MovieOrder::Once, 1), 3, "The step skip must be 1 or more."},
      {Choice(1, 3, 1, MovieOrder::Loop, 0), 3, "The number of cycles must be 1 or more."},
      {Choice(1, 1, 1, MovieOrder::Once, 1), 0, "There are no steps to make a movie of."},
      {Choice(1, 1000, 1, MovieOrder::Loop, 109), 1000, "A movie has at most 108000 frames."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckMovieFrames(c.choice, c.steps), c.message);
    EXPECT_TRUE(MovieFrameSteps(c.choice, c.steps).empty());
  }
  EXPECT_EQ(CheckMovieFrames(Choice(1, 1000, 1, MovieOrder::Loop, 108), 1000), "");
}

TEST(MovieOrderNamed, TheBatchSpellings) {
  EXPECT_EQ(MovieOrderNamed("once"), MovieOrder::Once);
  EXPECT_EQ(MovieOrderNamed("loop"), MovieOrder::Loop);
  EXPECT_EQ(MovieOrderNamed("pong"), MovieOrder::PingPong);
  EXPECT_EQ(MovieOrderNamed("ping"), std::nullopt);
}

}  // namespace
}  // namespace quorvel
