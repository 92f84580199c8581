#include "analysis/SaveXyz.h"

#include <cstring>

#include "analysis/XyzOutput.h"
#include "model/numbers.h"
#include "platform/Files.h"

namespace quorvel {

std::string WriteFailureReason(const FileError& error) {
  std::string reason;
  switch (error.kind) {
    case FileErrorClass::BadName:
      reason = "the name is not a valid file name";
      break;
    case FileErrorClass::NotFound:
      reason = "its directory does not exist";
      break;
    case FileErrorClass::NotAFile:
      reason = NotAFileReason(error);
      break;
    case FileErrorClass::WriteProtected:
      reason = "the file is write-protected, or you may not write it";
      break;
    default:
      reason = std::strerror(error.number);
      break;
  }
  return reason + " (error " + IntegerText(error.number) + ")";
}

std::string SaveFailedMessage(const std::string& path, const FileError& error) {
  return "The file " + path + " could not be written: " + WriteFailureReason(error) +
         ". Any file of that name has been left as it was.";
}

std::string ImageFailedMessage(const std::string& path) {
  return "The picture could not be written to " + path + ".";
}

bool WriteSequenceFile(const StructureModel& model, const std::string& path, Dialogs& dialogs) {
  // Written a block at a time: a save needs little memory beside the model.
  const FileError error = ReplaceFileStreaming(
      path, [&model](FileStream& stream) { return WriteSequence(model, stream); });
  if (!error) return true;
  dialogs.Inform(SaveFailedMessage(path, error));
  return false;
}

void SaveXyzFile(EditContext& context) {
  if (context.app.model.StepCount < 1 || context.app.CurrentFile.empty()) return;
  const BusyPointer busy(context.ui.busy);
  WriteSequenceFile(context.app.model, context.app.CurrentFile, context.ui.dialogs);
}

void SaveXyzAs(EditContext& context) {
  if (context.app.model.StepCount < 1) return;
  const std::string name = context.ui.dialogs.Prompt(kSaveAsPrompt, kSaveAsTitle, kSaveAsDefault);
  if (name.empty()) return;
  const BusyPointer busy(context.ui.busy);
  WriteSequenceFile(context.app.model, name, context.ui.dialogs);
}

void SaveImage(EditContext& context) {
  context.viewer.Redraw();
  const std::string name =
      context.ui.dialogs.Prompt(kSaveImagePrompt, kSaveImageTitle, kSaveImageDefault);
  if (name.empty()) return;
  if (!context.viewer.Picture().SaveBitmap(name))
    context.ui.dialogs.Inform(ImageFailedMessage(name));
}

}  // namespace quorvel
