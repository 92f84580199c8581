#include "analysis/Quickview.h"

#include <algorithm>
#include <new>

#include "analysis/StepEditing.h"
#include "model/numbers.h"
#include "platform/Files.h"
#include "platform/TimerHold.h"
#include "platform/WorkFolder.h"

namespace quorvel {
namespace {

constexpr std::int32_t kFramesWanted = 30;

// What the capture changes in the viewer, and the frame files it has written, so that every
// way out of it puts things back.
class Capture {
 public:
  explicit Capture(EditContext& context)
      : context_(context),
        canvas_(context.viewer.Picture()),
        size_(context.viewer.PictureSize()),
        frame_(canvas_.Frame()),
        remembered_(context.app.model.CurrentStep) {}

  void MakeSquare() {
    context_.viewer.SetPictureSize({kQuickviewFramePixels, kQuickviewFramePixels});
    KeepCoordinates();
  }

  // Draws `step` and saves it as frame `number` (from 1). False after reporting a failure.
  bool SaveFrame(std::int32_t step, std::int64_t number) {
    StructureModel& model = context_.app.model;
    model.CurrentStep = step;
    context_.viewer.Redraw();
    context_.ui.progress.Report("Saving frame # " + IntegerText(std::int64_t{step} + 1) + " (" +
                                IntegerText(model.StepCount) + ")");
    const std::string name = FrameFileName(number);
    auto save = [this](const std::string& path) { return canvas_.SaveBitmap(path); };
    std::string path;
    if (directory_.empty()) {
      // The first frame decides where all of them go.
      const WorkFile written = WriteWorkFile(context_.workDirectory, name, save);
      directory_ = written.directory;
      path = written.path;
      if (path.empty()) {
        Fail(FrameWriteFailedMessage(
            JoinPath(PreferredWorkDirectory(context_.workDirectory), name)));
        return false;
      }
    } else {
      path = JoinPath(directory_, name);
      if (!save(path)) {
        Fail(FrameWriteFailedMessage(path));
        return false;
      }
    }
    files_.push_back(path);
    return true;
  }

  const std::vector<std::string>& Files() const { return files_; }

  void Fail(const std::string& message) {
    context_.ui.dialogs.Inform(message);
    context_.ui.progress.Hide();
  }

  // Deletes the frame files and gives the viewer back its drawing area and step.
  void Restore() {
    for (const std::string& file : files_) RemoveFile(file);
    files_.clear();
    RemoveFallbackDirectoryIfEmpty();
    canvas_.Clear();
    context_.viewer.SetPictureSize(size_);
    KeepCoordinates();
    StructureModel& model = context_.app.model;
    if (remembered_ >= 0 && remembered_ < model.StepCount) {
      model.CurrentStep = remembered_;
      context_.viewer.ShowStep(remembered_);
    }
  }

 private:
  void KeepCoordinates() {
    canvas_.SetCoordinates(frame_.left, frame_.top, frame_.width, frame_.height);
  }

  EditContext& context_;
  Canvas& canvas_;
  PixelSize size_;
  LogicalFrame frame_;
  std::int32_t remembered_;
  std::string directory_;
  std::vector<std::string> files_;
};

// Steps 3 to 7 of the capture: false when it stopped (the message has been shown).
bool CaptureFrames(EditContext& context, Capture& capture, QuickviewPlayer& player,
                   std::int64_t skip) {
  const StructureModel& model = context.app.model;
  capture.MakeSquare();
  const std::vector<std::int32_t> steps = QuickviewFrameSteps(model.StepCount, skip);
  for (std::size_t f = 0; f < steps.size(); ++f)
    if (!capture.SaveFrame(steps[f], static_cast<std::int64_t>(f) + 1)) return false;

  Progress& progress = context.ui.progress;
  const std::vector<std::string>& files = capture.Files();
  const std::string count = IntegerText(static_cast<std::int64_t>(files.size()));
  progress.Report("loading frame # ");
  for (std::size_t f = 0; f < files.size(); ++f) {
    if (f > 0)
      progress.Report("loading frame # " + IntegerText(static_cast<std::int64_t>(f) + 1) + " (" +
                      count + ")");
    if (!player.AddFrame(files[f])) {
      capture.Fail(FrameReadFailedMessage(files[f]));
      return false;
    }
  }
  return true;
}

}  // namespace

std::string SkipPromptText(std::int32_t stepCount) {
  return "Please enter a skip value. There are " + IntegerText(stepCount) +
         " in current file (Max. number of frames is 30)";
}

std::int64_t SuggestedSkip(std::int32_t stepCount) { return stepCount / kFramesWanted + 1; }

std::string SkipDefaultText(std::int32_t stepCount) {
  return " " + IntegerText(SuggestedSkip(stepCount));
}

SkipAnswer ReadSkipAnswer(std::string_view text) {
  if (text.empty()) return {};
  const double value = ReadLeadingNumber(text);
  if (!(value >= 1.0)) return {SkipAnswer::Kind::Error, 0};
  return {SkipAnswer::Kind::Skip, BankersRound(value)};
}

std::vector<std::int32_t> QuickviewFrameSteps(std::int32_t stepCount, std::int64_t skip) {
  std::vector<std::int32_t> steps;
  if (stepCount < 1 || skip < 1) return steps;
  for (std::int64_t s = 0; s < stepCount; s += skip) {
    steps.push_back(static_cast<std::int32_t>(s));
    if (skip > stepCount) break;  // the next step would only overflow
  }
  if (steps.size() < static_cast<std::size_t>(stepCount)) steps.push_back(stepCount - 1);
  return steps;
}

std::string FrameFileName(std::int64_t frame) { return "kwfr" + IntegerText(frame) + ".bmp"; }

std::string FrameWriteFailedMessage(const std::string& path) {
  return "The Quickview frame " + path + " could not be written.";
}

std::string FrameReadFailedMessage(const std::string& path) {
  return "The Quickview frame " + path + " could not be read back.";
}

void Quickview(EditContext& context, const QuickviewPlayerFactory& makePlayer) {
  const StructureModel& model = context.app.model;
  if (model.StepCount < 1) return;
  Dialogs& dialogs = context.ui.dialogs;
  if (!dialogs.AskYesNo(kQuickviewQuestion, kQuickviewTitle)) return;
  const std::string answer =
      dialogs.Prompt(SkipPromptText(model.StepCount), kSkipTitle, SkipDefaultText(model.StepCount));
  const SkipAnswer skip = ReadSkipAnswer(answer);
  if (skip.kind == SkipAnswer::Kind::Cancelled) return;
  if (skip.kind == SkipAnswer::Kind::Error) {
    dialogs.Inform(kSkipErrorMessage);
    return;
  }

  // The viewer stands still from the first frame until it has been given back.
  const TimerHold hold(context.viewer);
  Capture capture(context);
  std::unique_ptr<QuickviewPlayer> player;
  bool captured = false;
  {
    const BusyPointer busy(context.ui.busy);
    Progress& progress = context.ui.progress;
    progress.Show();
    progress.Report("Saving frame # ");
    try {
      player = makePlayer();
      captured = CaptureFrames(context, capture, *player, skip.skip);
    } catch (const std::bad_alloc&) {
      player.reset();
      capture.Fail(kEditOutOfMemoryMessage);
    }
    if (captured) progress.Hide();
  }
  if (captured) player->Play();
  player.reset();  // the frames go with the window
  capture.Restore();
}

// ---- playback ----------------------------------------------------------------------------

QuickviewPlayback::QuickviewPlayback(std::int32_t frameCount)
    : frameCount_(std::max<std::int32_t>(1, frameCount)) {}

int QuickviewPlayback::IntervalMs() const { return 501 - 5 * speed_; }

void QuickviewPlayback::SetSpeed(int value) { speed_ = std::clamp(value, kMinSpeed, kMaxSpeed); }

QuickviewPlayback::FrameChange QuickviewPlayback::SelectFrame(std::int32_t value) {
  value = std::clamp<std::int32_t>(value, 1, frameCount_);
  if (current_ == 0) current_ = 1;
  FrameChange change{current_, value, " " + IntegerText(value)};
  visible_ = value;
  current_ = value;
  return change;
}

std::int32_t QuickviewPlayback::NextFrameValue(std::int32_t scrollValue) const {
  return scrollValue >= frameCount_ ? 1 : scrollValue + 1;
}

}  // namespace quorvel
