#pragma once
// Movies of a sequence drawn by the viewer's renderer off screen, frame by frame at the
// chosen size, and piped to ffmpeg. The model's CurrentStep is the same afterwards.

#include <chrono>
#include <cstdint>
#include <string>

#include "model/StructureModel.h"
#include "platform/Colour.h"
#include "platform/MovieEncoder.h"
#include "viewer/DisplaySettings.h"
#include "viewer/MovieFrames.h"
#include "viewer/Picture.h"
#include "viewer/Renderer.h"

namespace quorvel {

constexpr int kMinMovieFps = 1;
constexpr int kMaxMovieFps = 60;
constexpr int kDefaultMovieFps = 25;

struct MovieRequest {
  MovieFrameChoice frames;
  LogicalFrame screen;  // the drawing the movie repeats, scaled (LayoutPicture)
  int width = 0, height = 0;
  Colour background = kBlack;
  MovieEncoding encoding;  // target, format, fps and program; the size is set from the request
};

// The size of a movie's frames for a picture of width x height: MP4 needs even sides, so an
// odd side gets one more row or column of the background, and the picture keeps its size.
void MovieFrameSize(MovieFormat format, int& width, int& height);

// Empty when the request can be made for a sequence of `stepCount` steps, else the message.
std::string CheckMovieRequest(const MovieRequest& request, std::int32_t stepCount);

// Told after every frame; answers false to cancel the movie.
class MovieProgress {
 public:
  virtual ~MovieProgress() = default;
  virtual bool FrameDone(std::int64_t done, std::int64_t total) = 0;
};

struct MovieResult {
  enum class Outcome { Made, Cancelled, Failed };
  Outcome outcome = Outcome::Failed;
  std::string message;                        // why, when the movie was not made
  std::int64_t frames = 0;                    // frames drawn and handed to ffmpeg
  int width = 0, height = 0;                  // the size drawn, as asked
  int frameWidth = 0, frameHeight = 0;        // the movie's frames: padded to even for MP4
  std::chrono::duration<double> drawing{0};   // drawing the frames
  std::chrono::duration<double> encoding{0};  // waiting for ffmpeg
};

inline constexpr const char* kMovieCancelled = "The movie was cancelled; no file was written.";

MovieResult WriteMovie(StructureModel& model, const DisplaySettings& settings,
                       const MovieRequest& request, MovieProgress& progress,
                       MonitorHook* monitor = nullptr);

}  // namespace quorvel
