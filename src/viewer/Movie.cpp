#include "viewer/Movie.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/numbers.h"
#include "platform/ImageCanvas.h"
#include "platform/QtConvert.h"

namespace quorvel {
namespace {

using Clock = std::chrono::steady_clock;

// The picture on the frame's top left, the frame's odd row and column in the background.
void PadFrame(const QImage& picture, Colour background, QImage& frame) {
  frame.fill(ToQColor(background));
  const auto rowBytes = static_cast<std::size_t>(picture.width()) * 4;
  for (int y = 0; y < picture.height(); ++y)
    std::memcpy(frame.scanLine(y), picture.constScanLine(y), rowBytes);
}

}  // namespace

void MovieFrameSize(MovieFormat format, int& width, int& height) {
  if (format != MovieFormat::Mp4) return;
  width += width % 2;
  height += height % 2;
}

std::string CheckMovieRequest(const MovieRequest& request, std::int32_t stepCount) {
  std::string size = CheckPictureSize(request.width, request.height);
  if (!size.empty()) return size;
  const int fps = request.encoding.fps;
  if (fps < kMinMovieFps || fps > kMaxMovieFps) {
    return "The frame rate is " + IntegerText(kMinMovieFps) + " to " + IntegerText(kMaxMovieFps) +
           " frames a second.";
  }
  return CheckMovieFrames(request.frames, stepCount);
}

MovieResult WriteMovie(StructureModel& model, const DisplaySettings& settings,
                       const MovieRequest& request, MovieProgress& progress, MonitorHook* monitor) {
  MovieResult result;
  result.message = CheckMovieRequest(request, model.StepCount);
  if (!result.message.empty()) return result;

  const int width = request.width, height = request.height;
  int frameWidth = width, frameHeight = height;
  MovieFrameSize(request.encoding.format, frameWidth, frameHeight);
  result.width = width;
  result.height = height;
  result.frameWidth = frameWidth;
  result.frameHeight = frameHeight;
  const PictureLayout layout = LayoutPicture(request.screen, width, height);
  const std::vector<std::int32_t> steps = MovieFrameSteps(request.frames, model.StepCount);

  MovieEncoding encoding = request.encoding;
  encoding.width = frameWidth;
  encoding.height = frameHeight;
  MovieEncoder encoder(encoding);
  if (!encoder.Start()) {
    result.message = encoder.Error();
    return result;
  }

  const std::int32_t shown = model.CurrentStep;
  ImageCanvas canvas(width, height);
  const bool padded = frameWidth != width || frameHeight != height;
  QImage paddedFrame;
  if (padded) paddedFrame = QImage(frameWidth, frameHeight, QImage::Format_RGB32);
  const auto total = static_cast<std::int64_t>(steps.size());
  for (const std::int32_t step : steps) {
    const auto t0 = Clock::now();
    model.CurrentStep = step;
    DrawPicture(model, settings, layout, request.background, canvas, monitor);
    if (padded) PadFrame(canvas.Image(), request.background, paddedFrame);
    const QImage& frame = padded ? paddedFrame : canvas.Image();
    result.drawing += Clock::now() - t0;
    if (!encoder.AddFrame(frame)) {
      result.message = encoder.Error();
      break;
    }
    ++result.frames;
    if (!progress.FrameDone(result.frames, total)) {
      encoder.Abandon();
      result.outcome = MovieResult::Outcome::Cancelled;
      result.message = kMovieCancelled;
      break;
    }
  }
  model.CurrentStep = shown;
  if (result.message.empty()) {
    if (encoder.Finish()) {
      result.outcome = MovieResult::Outcome::Made;
    } else {
      result.message = encoder.Error();
    }
  }
  result.encoding = encoder.WaitTime();
  return result;
}

}  // namespace quorvel
