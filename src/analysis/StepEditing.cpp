#include "analysis/StepEditing.h"

#include <cmath>
#include <functional>
#include <limits>
#include <new>

#include "analysis/SaveXyz.h"
#include "analysis/UndoEditing.h"
#include "analysis/XyzOutput.h"
#include "model/numbers.h"
#include "platform/FileErrorText.h"
#include "platform/Files.h"
#include "platform/WorkFolder.h"

namespace quorvel {
namespace {

constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();

std::int64_t AskStepCount(EditContext& context, const char* prompt, const char* title,
                          std::int64_t limit) {
  const std::string answer = context.ui.dialogs.Prompt(prompt, title, "1");
  const StepCountAnswer read = ReadStepCountAnswer(answer, limit);
  if (read.kind == StepCountAnswer::Kind::TooLarge)
    context.ui.dialogs.Inform(StepCountTooLargeMessage(limit));
  return read.kind == StepCountAnswer::Kind::Count ? read.count : 0;
}

bool HasSteps(const StructureModel& model) {
  return model.StepCount > 0 && model.CurrentStep >= 0 && model.CurrentStep < model.StepCount;
}

// Makes the edited sequence's text, writes it as the temporary file and has the viewer load
// that; false when the text could not be made or written, which the user has been told.
bool ReloadEditedSequence(EditContext& context, const std::function<std::string()>& makeText) {
  std::string text;
  try {
    text = makeText();
  } catch (const std::bad_alloc&) {
    context.ui.dialogs.Inform(kEditOutOfMemoryMessage);
    return false;
  }
  const std::string path = WriteTemporarySequence(context, text);
  std::string().swap(text);  // the reload needs the memory the text holds
  if (path.empty()) return false;
  EditHistory::Before before = KeepSequenceForUndo(context);
  ReloadTemporarySequence(context, path);
  RecordForUndo(context, std::move(before));
  return true;
}

}  // namespace

std::string NotEnoughStepsMessage(std::int64_t n) {
  return "There are not enough steps to delete " + IntegerText(n) + " steps.";
}

std::string StepCountTooLargeMessage(std::int64_t limit) {
  return "The number of steps must be from 1 to " + IntegerText(limit) + ".";
}

std::string TemporaryFileFailedMessage(const std::string& path, const FileError& error) {
  return CannotWriteText("temporary file", path, error);
}

std::string InsertionRefusal(const StructureModel& model, std::int32_t cur) {
  return cur >= model.StepCount - 1 ? kInsertPastEndMessage : std::string();
}

std::string RemovalRefusal(const StructureModel& model, std::int32_t cur, std::int64_t n) {
  // The removed block must end before the final step, which can never be removed.
  if (std::int64_t{model.StepCount} < std::int64_t{cur} + 1 + n) return NotEnoughStepsMessage(n);
  return {};
}

std::int64_t MaxInsertedSteps(const StructureModel& model) {
  return kMaxCount - std::int64_t{model.StepCount};
}

StepCountAnswer ReadStepCountAnswer(std::string_view text, std::int64_t limit) {
  const double value = std::floor(ReadLeadingNumber(text));
  if (!(value >= 1.0)) return {};
  if (value > static_cast<double>(limit)) return {StepCountAnswer::Kind::TooLarge, 0};
  return {StepCountAnswer::Kind::Count, static_cast<std::int64_t>(value)};
}

std::string WriteTemporarySequence(EditContext& context, std::string_view text) {
  FileError first;
  std::string firstPath;
  const WorkFile written =
      WriteWorkFile(context.workDirectory, kTempXyzName, [&](const std::string& candidate) {
        const FileError error = ReplaceFileAtomically(candidate, text);
        if (error && !first) {
          first = error;
          firstPath = candidate;
        }
        return !error;
      });
  if (written.path.empty()) {
    // No directory to try at all: neither a current directory nor a temporary one.
    if (firstPath.empty()) {
      firstPath = kTempXyzName;
      first = {FileErrorClass::NotFound, kErrorNotFound};
    }
    context.ui.dialogs.Inform(TemporaryFileFailedMessage(firstPath, first));
  }
  return written.path;
}

void ReloadTemporarySequence(EditContext& context, const std::string& path) {
  context.viewer.EndMonitoring();
  AppState& app = context.app;
  // The first edit of the user's file: that file stays the save target.
  if (!HasUnsavedEdits(app)) {
    app.edited.userFile = app.CurrentFile;
    app.edited.userFileReadInPart = app.model.ReadInPart;
    app.edited.userFileConverted = app.model.ConvertedOnLoad;
  }
  app.edited.workFile = path;
  context.app.CurrentFile = path;
  context.viewer.LoadCurrentFile();
}

void InsertSteps(EditContext& context) {
  const StructureModel& model = context.app.model;
  if (!HasSteps(model)) return;
  const std::int64_t n =
      AskStepCount(context, kInsertPrompt, kInsertTitle, MaxInsertedSteps(model));
  if (n < 1) return;
  const BusyPointer busy(context.ui.busy);
  const std::int32_t cur = model.CurrentStep;
  if (const std::string refusal = InsertionRefusal(model, cur); !refusal.empty()) {
    context.ui.dialogs.Inform(refusal);
    return;
  }
  if (!ReloadEditedSequence(context, [&] { return InsertedSequenceText(model, cur, n); })) return;
  if (cur + 1 < context.app.model.StepCount) context.viewer.ShowStep(cur + 1);
}

void ReverseSteps(EditContext& context) {
  const StructureModel& model = context.app.model;
  if (!HasSteps(model)) return;
  const BusyPointer busy(context.ui.busy);
  const std::int32_t shown = model.StepCount - 1 - model.CurrentStep;
  if (!ReloadEditedSequence(context, [&] { return ReversedSequenceText(model); })) return;
  if (shown >= 0 && shown < context.app.model.StepCount) context.viewer.ShowStep(shown);
}

void RemoveSteps(EditContext& context) {
  const StructureModel& model = context.app.model;
  if (!HasSteps(model)) return;
  const std::int64_t n = AskStepCount(context, kRemovePrompt, kRemoveTitle, kMaxCount);
  if (n < 1) return;
  const std::int32_t cur = model.CurrentStep;
  if (const std::string refusal = RemovalRefusal(model, cur, n); !refusal.empty()) {
    context.ui.dialogs.Inform(refusal);
    return;
  }
  const BusyPointer busy(context.ui.busy);
  if (!ReloadEditedSequence(context, [&] { return RemovedSequenceText(model, cur, n); })) return;
  const std::int32_t shown = cur > 0 ? cur - 1 : 0;
  if (shown < context.app.model.StepCount) context.viewer.ShowStep(shown);
}

}  // namespace quorvel
