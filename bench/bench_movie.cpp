// A movie straight from the viewer: is it limited by the drawing or by the encoder? One run
// measures both on the same 1,000-atom, 1,000-step sequence at 1280 x 720 in mode Slow:
//
//   draw_frame:    one frame drawn off screen (DrawPicture into a 1280 x 720 image), the
//                  baseline
//   encode_frame:  ffmpeg (H.264, yuv420p) taking and encoding one frame, fed from 100
//                  frames drawn beforehand, so the drawing is not in it; x_baseline is its
//                  ratio to draw_frame: above 1, the encoder sets the pace
//   movie:         the whole 1,000-frame MP4 as the viewer's Save Movie makes it, per frame;
//                  its counters split it into drawing and waiting for ffmpeg, and
//                  x_encode_frame is its ratio to encode_frame: the drawing overlaps the
//                  encoding, so at 1 the movie takes no longer than ffmpeg alone
//
// The sequence comes from the XYZ generator and is loaded as the viewer loads a file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "XyzGenerator.h"
#include "batch/QuietProgress.h"
#include "model/AppState.h"
#include "model/LoadStructureFile.h"
#include "platform/ImageCanvas.h"
#include "platform/MovieEncoder.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "viewer/Movie.h"
#include "viewer/Picture.h"

namespace {

using quorvel::bench::Measure;
using quorvel::bench::Seconds;

constexpr std::uint64_t kSeed = 20240611;
constexpr int kAtoms = 1000;
constexpr int kSteps = 1000;
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kPreDrawn = 100;

std::unique_ptr<quorvel::AppState> g_app;
std::filesystem::path g_dir;

quorvel::DisplaySettings Slow() {
  quorvel::DisplaySettings s;
  s.hiddenLine = quorvel::HiddenLineMode::Slow;
  return s;
}

quorvel::PictureLayout Layout() {
  return quorvel::LayoutPicture(quorvel::DesignScreenFrame(g_app->model), kWidth, kHeight);
}

void BM_DrawFrame(benchmark::State& state) {
  quorvel::StructureModel& model = g_app->model;
  const quorvel::PictureLayout layout = Layout();
  const quorvel::DisplaySettings settings = Slow();
  quorvel::ImageCanvas canvas(kWidth, kHeight);
  std::int32_t step = 0;
  Measure(state, "draw_frame", "", [&] {
    model.CurrentStep = step;
    step = (step + 1) % model.StepCount;
    quorvel::DrawPicture(model, settings, layout, quorvel::kBlack, canvas);
    benchmark::DoNotOptimize(canvas.Image().constBits());
  });
}

void BM_EncodeFrame(benchmark::State& state) {
  quorvel::StructureModel& model = g_app->model;
  const quorvel::PictureLayout layout = Layout();
  const quorvel::DisplaySettings settings = Slow();
  std::vector<QImage> frames;
  for (std::int32_t s = 0; s < kPreDrawn; ++s) {
    quorvel::ImageCanvas canvas(kWidth, kHeight);
    model.CurrentStep = s;
    quorvel::DrawPicture(model, settings, layout, quorvel::kBlack, canvas);
    frames.push_back(canvas.Image().copy());
  }
  quorvel::MovieEncoding encoding;
  encoding.target = (g_dir / "encode.mp4").string();
  encoding.width = kWidth;
  encoding.height = kHeight;
  quorvel::MovieEncoder encoder(encoding);
  if (!encoder.Start()) {
    state.SkipWithError(encoder.Error().c_str());
    return;
  }
  std::size_t next = 0;
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  for (auto _ : state) {
    if (!encoder.AddFrame(frames[next++ % frames.size()])) {
      state.SkipWithError(encoder.Error().c_str());
      return;
    }
  }
  if (!encoder.Finish()) {
    state.SkipWithError(encoder.Error().c_str());
    return;
  }
  // ffmpeg runs beside this process: the frames' time is from the first frame handed over to
  // the finished file.
  const double perFrame = std::chrono::duration<double>(Clock::now() - t0).count() /
                          static_cast<double>(state.iterations());
  Seconds()["encode_frame"] = perFrame;
  state.counters["s_per_frame"] = perFrame;
  if (Seconds().count("draw_frame") != 0)
    state.counters["x_baseline"] = perFrame / Seconds()["draw_frame"];
}

class NoCancel final : public quorvel::MovieProgress {
 public:
  bool FrameDone(std::int64_t, std::int64_t) override { return true; }
};

void BM_Movie(benchmark::State& state) {
  quorvel::MovieRequest request;
  request.frames = quorvel::WholeSequence(g_app->model.StepCount);
  request.screen = quorvel::DesignScreenFrame(g_app->model);
  request.width = kWidth;
  request.height = kHeight;
  request.encoding.target = (g_dir / "movie.mp4").string();
  request.encoding.format = quorvel::MovieFormat::Mp4;
  NoCancel progress;
  for (auto _ : state) {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    const quorvel::MovieResult result =
        quorvel::WriteMovie(g_app->model, Slow(), request, progress);
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    if (result.outcome != quorvel::MovieResult::Outcome::Made) {
      state.SkipWithError(result.message.c_str());
      return;
    }
    const auto frames = static_cast<double>(result.frames);
    state.SetIterationTime(wall);
    state.counters["frames"] = frames;
    state.counters["s_per_frame"] = wall / frames;
    state.counters["drawing_s_per_frame"] = result.drawing.count() / frames;
    state.counters["waiting_s_per_frame"] = result.encoding.count() / frames;
    if (Seconds().count("encode_frame") != 0)
      state.counters["x_encode_frame"] = wall / frames / Seconds()["encode_frame"];
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);  // text and fonts of the image canvas need it
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  std::error_code error;
  g_dir = std::filesystem::temp_directory_path() /
          ("quorvel_bench_movie_" + quorvel::bench::Whole(::getpid()));
  std::filesystem::create_directories(g_dir, error);
  const std::string path = (g_dir / "sequence.xyz").string();
  std::string problem;
  quorvel::XyzGenerator generator(kAtoms, kSeed);
  g_app = std::make_unique<quorvel::AppState>();
  quorvel::ScriptedDialogs dialogs;
  quorvel::QuietProgress progress;
  quorvel::QuietBusy busy;
  quorvel::Ui ui{dialogs, progress, busy};
  quorvel::NoLoadHooks hooks;
  g_app->CurrentFile = path;
  if (!generator.WriteFile(path, kSteps, problem) ||
      !quorvel::LoadStructureFile(*g_app, ui, hooks)) {
    std::cerr << "cannot prepare the sequence: " << problem << "\n";
    std::filesystem::remove_all(g_dir, error);
    return 2;
  }

  benchmark::RegisterBenchmark("draw_frame", BM_DrawFrame)->UseManualTime()->Iterations(kSteps);
  benchmark::RegisterBenchmark("encode_frame", BM_EncodeFrame)->Iterations(kSteps);
  benchmark::RegisterBenchmark("movie", BM_Movie)->UseManualTime()->Iterations(1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(g_dir, error);
  return 0;
}
