// `picture FILE STEP OUT.(png|svg) [options]` and `movie FILE OUT.(mp4|gif) [options]`: the
// viewer's own drawing of FILE as loaded (centred, unrotated, unscaled), at any size. Without
// options they draw what the viewer shows first: the drawing area's size (393 x 353), Slow
// hidden-line removal, bonds 2 pixels wide, no labels, on black; a movie shows every step
// once at 25 frames a second. Like the windows, they replace an existing OUT.
#include <QCoreApplication>
#include <QGuiApplication>
#include <ostream>
#include <string>

#include "batch/BatchCommands.h"
#include "model/numbers.h"
#include "viewer/Movie.h"
#include "viewer/Picture.h"

namespace quorvel {
namespace {

// The drawing needs Qt's font machinery, which lives in a GUI application; the tool shows
// no window, so it never needs a screen.
void EnsureDrawingApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "quorvel-batch";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);  // lives until the process ends
}

struct DrawingOptions {
  DisplaySettings settings;
  int width = kDesignDrawingArea.width, height = kDesignDrawingArea.height;
  Colour background = kBlack;
  MovieFrameChoice frames;
  bool rangeGiven = false;
  int fps = kDefaultMovieFps;
};

// Complains about `arg` on err; always false, for `return Bad(...)`.
bool Bad(CommandContext& context, const std::string& arg, const std::string& why) {
  context.err << "quorvel-batch: " << arg << ' ' << why << '\n';
  return false;
}

bool ReadSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find_first_of("xX");
  std::int64_t w = 0, h = 0;
  if (x == std::string::npos || !ReadWholeNumberArgument(text.substr(0, x), w) ||
      !ReadWholeNumberArgument(text.substr(x + 1), h) || w < 1 || h < 1 || w > kMaxPictureSide ||
      h > kMaxPictureSide)
    return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// Reads the options from args[first] on; `movie` allows the frame options too.
bool ReadDrawingOptions(CommandContext& context, std::size_t first, bool movie, DrawingOptions& o) {
  const auto& args = context.args;
  for (std::size_t i = first; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--labels") {
      o.settings.labelsVisible = true;
      continue;
    }
    if (arg == "--split") {
      o.settings.splitBonds = true;
      continue;
    }
    if (i + 1 >= args.size()) return Bad(context, arg, "needs a value");
    const std::string& value = args[++i];
    std::int64_t n = 0;
    const bool whole = ReadWholeNumberArgument(value, n);
    if (arg == "--size") {
      if (!ReadSize(value, o.width, o.height))
        return Bad(context, arg, "takes WIDTHxHEIGHT, each 1 to 8192, not \"" + value + "\"");
    } else if (arg == "--mode") {
      if (value == "none") {
        o.settings.hiddenLine = HiddenLineMode::None;
      } else if (value == "quick") {
        o.settings.hiddenLine = HiddenLineMode::Quick;
      } else if (value == "slow") {
        o.settings.hiddenLine = HiddenLineMode::Slow;
      } else if (value == "shaded") {
        o.settings.hiddenLine = HiddenLineMode::Shaded;
      } else {
        return Bad(context, arg, "takes none, quick, slow or shaded, not \"" + value + "\"");
      }
    } else if (arg == "--bond-width") {
      if (!whole || n < DisplaySettings::kMinBondWidth || n > DisplaySettings::kMaxBondWidth)
        return Bad(context, arg, "takes a number from 1 to 8");
      o.settings.bondWidth = static_cast<int>(n);
    } else if (arg == "--background") {
      if (value != "black" && value != "white")
        return Bad(context, arg, "takes black or white, not \"" + value + "\"");
      o.background = value == "white" ? kWhite : kBlack;
    } else if (movie && arg == "--order") {
      const auto order = MovieOrderNamed(value);
      if (!order) return Bad(context, arg, "takes once, loop or pong, not \"" + value + "\"");
      o.frames.order = *order;
    } else if (movie && (arg == "--fps" || arg == "--from" || arg == "--to" || arg == "--skip" ||
                         arg == "--cycles")) {
      if (!whole || n < 1 || n > kMaxMovieFrames)
        return Bad(context, arg, "takes a whole number of 1 or more, not \"" + value + "\"");
      const auto k = static_cast<std::int32_t>(n);
      if (arg == "--fps") o.fps = k;
      if (arg == "--from") o.frames.from = k;
      if (arg == "--to") o.frames.to = k;
      if (arg == "--skip") o.frames.skip = k;
      if (arg == "--cycles") o.frames.cycles = k;
      if (arg == "--to") o.rangeGiven = true;
    } else {
      context.err << "quorvel-batch: unknown option \"" << arg << "\" for "
                  << (movie ? "movie" : "picture") << '\n';
      return false;
    }
  }
  return true;
}

}  // namespace

int RunPicture(CommandContext& context) {
  std::int64_t step = 0;
  if (!ReadWholeNumberArgument(context.args[1], step)) {
    context.err << "quorvel-batch: STEP must be a whole number, not \"" << context.args[1]
                << "\"\n";
    return kExitUsage;
  }
  const std::string& out = context.args[2];
  const auto format = PictureFormatOf(out);
  if (!format) {
    context.err << "quorvel-batch: the picture's name must end in .png or .svg\n";
    return kExitUsage;
  }
  DrawingOptions options;
  if (!ReadDrawingOptions(context, 3, false, options)) return kExitUsage;

  AppState app;
  if (!LoadForCommand(context, app, context.args[0])) return kExitRejected;
  StructureModel& model = app.model;
  if (step < 1 || step > model.StepCount) {
    context.err << "quorvel-batch: step " << context.args[1] << " is out of range; the file has "
                << IntegerText(model.StepCount) << (model.StepCount == 1 ? " step" : " steps")
                << " (1 to " << IntegerText(model.StepCount) << ")\n";
    return kExitRejected;
  }
  EnsureDrawingApplication();
  model.CurrentStep = static_cast<std::int32_t>(step - 1);
  const PictureLayout layout =
      LayoutPicture(DesignScreenFrame(model), options.width, options.height);
  const std::string failure =
      SavePicture(model, options.settings, layout, options.background, out, *format);
  if (!failure.empty()) {
    context.err << "quorvel-batch: " << failure << '\n';
    return kExitRejected;
  }
  context.out << out << ": " << IntegerText(options.width) << " x " << IntegerText(options.height)
              << '\n';
  return kExitOk;
}

namespace {

class QuietFrames final : public MovieProgress {
 public:
  bool FrameDone(std::int64_t /*done*/, std::int64_t /*total*/) override { return true; }
};

std::string Seconds(std::chrono::duration<double> t) {
  return FormatPattern(t.count(), "####0.00") + " s";
}

}  // namespace

int RunMovie(CommandContext& context) {
  const std::string& out = context.args[1];
  const auto format = MovieFormatOf(out);
  if (!format) {
    context.err << "quorvel-batch: the movie's name must end in .mp4 or .gif\n";
    return kExitUsage;
  }
  DrawingOptions options;
  if (!ReadDrawingOptions(context, 2, true, options)) return kExitUsage;

  AppState app;
  if (!LoadForCommand(context, app, context.args[0])) return kExitRejected;
  StructureModel& model = app.model;
  MovieRequest request;
  request.frames = options.frames;
  if (!options.rangeGiven) request.frames.to = model.StepCount;
  request.screen = DesignScreenFrame(model);
  request.width = options.width;
  request.height = options.height;
  request.background = options.background;
  request.encoding.target = out;
  request.encoding.format = *format;
  request.encoding.fps = options.fps;
  const std::string refused = CheckMovieRequest(request, model.StepCount);
  if (!refused.empty()) {
    context.err << "quorvel-batch: " << refused << '\n';
    return kExitRejected;
  }
  EnsureDrawingApplication();
  QuietFrames progress;
  const MovieResult result = WriteMovie(model, options.settings, request, progress);
  if (result.outcome != MovieResult::Outcome::Made) {
    context.err << "quorvel-batch: " << result.message << '\n';
    return kExitRejected;
  }
  context.out << out << ": " << IntegerText(result.frames) << " frames, "
              << IntegerText(result.width) << " x " << IntegerText(result.height);
  if (result.frameWidth != result.width || result.frameHeight != result.height)
    context.out << " in a " << IntegerText(result.frameWidth) << " x "
                << IntegerText(result.frameHeight) << " frame";
  context.out << ", drawing " << Seconds(result.drawing) << ", waiting for ffmpeg "
              << Seconds(result.encoding) << '\n';
  return kExitOk;
}

}  // namespace quorvel
