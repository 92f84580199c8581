#include "analysis/SaveXyz.h"

#include <cstdlib>

#include "analysis/XyzOutput.h"
#include "model/numbers.h"
#include "platform/FileErrorText.h"
#include "platform/Files.h"
#include "platform/WorkFolder.h"

namespace quorvel {

std::string SaveFailedMessage(const std::string& path, const FileError& error) {
  return CannotWriteText("file", path, error) + " Any file of that name has been left as it was.";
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

namespace {

bool InWorkFolder(const std::string& path) {
  const std::string folder = WorkFolder();
  return !folder.empty() && path.rfind(JoinPath(folder, ""), 0) == 0;
}

// The user's file the sequence came from, when it is not XYZ text; empty otherwise.
std::string ConvertedSource(const AppState& app) {
  if (HasUnsavedEdits(app)) return app.edited.userFileConverted ? app.edited.userFile : "";
  return app.model.ConvertedOnLoad ? app.CurrentFile : "";
}

// `name` with its extension, if any, replaced by ".xyz".
std::string AsXyzName(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::size_t dot = name.rfind('.');
  const bool hasExtension =
      dot != std::string::npos && dot > 0 && (slash == std::string::npos || dot > slash + 1);
  return (hasExtension ? name.substr(0, dot) : name) + ".xyz";
}

// False when the user declined to drop the unread steps of the file at `path`, or after the
// refusal when `path` is the listing the sequence was read from.
bool MayWriteOver(const AppState& app, const std::string& path, Dialogs& dialogs) {
  const std::string source = ConvertedSource(app);
  if (!source.empty() && (source == path || SameFile(source, path))) {
    dialogs.Inform(NotOverTheSourceMessage(path));
    return false;
  }
  const std::string partial = FileReadInPart(app);
  if (partial.empty() || (partial != path && !SameFile(partial, path))) return true;
  return dialogs.Message({DropUnreadStepsQuestion(path), kSaveAsTitle, MessageButtons::YesNo,
                          MessageIcon::Exclamation, Answer::No}) == Answer::Yes;
}

// Writes the sequence to `path`, which is then the file on screen: the unsaved-edits mark
// goes and the viewer names the file.
void SaveAsTheFileOnScreen(EditContext& context, const std::string& name) {
  AppState& app = context.app;
  const std::string path = SavePath(app, name);
  if (!MayWriteOver(app, path, context.ui.dialogs)) return;
  {
    const BusyPointer busy(context.ui.busy);
    if (!WriteSequenceFile(app.model, path, context.ui.dialogs)) return;
  }
  app.CurrentFile = path;
  app.edited = {};
  app.model.ReadInPart = false;  // the file now holds exactly the steps on screen
  app.model.ConvertedOnLoad = false;
  context.viewer.ShowFileName(ShownFileName(app));
}

}  // namespace

std::string SaveFolder(const AppState& app) {
  const std::string& file = HasUnsavedEdits(app) ? app.edited.userFile : app.CurrentFile;
  const std::size_t slash = file.rfind('/');
  if (!file.empty() && !InWorkFolder(file) && slash != std::string::npos)
    return slash == 0 ? "/" : file.substr(0, slash);
  const char* home = std::getenv("HOME");
  return home != nullptr && *home == '/' ? home : "/";
}

std::string SavePath(const AppState& app, const std::string& name) {
  return JoinPath(SaveFolder(app), name);
}

std::string DropUnreadStepsQuestion(const std::string& path) {
  return "Only part of " + path +
         " was read in when it was loaded. Saving over it drops the steps that were not "
         "read. Do you want to save over it anyway?";
}

std::string NotOverTheSourceMessage(const std::string& path) {
  return path +
         " is the file the structures were read from, not an XYZ file; saving the sequence "
         "over it would lose it. Please choose another name.";
}

std::string ProposedSaveName(const AppState& app) {
  const bool converted = !ConvertedSource(app).empty();
  if (HasUnsavedEdits(app) && !InWorkFolder(app.edited.userFile))
    return converted ? AsXyzName(app.edited.userFile) : app.edited.userFile;
  const std::string& file = HasUnsavedEdits(app) ? app.edited.userFile : app.CurrentFile;
  const std::size_t slash = file.rfind('/');
  const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  return converted ? AsXyzName(name) : name;
}

void SaveXyzFile(EditContext& context) {
  AppState& app = context.app;
  if (app.model.StepCount < 1 || app.CurrentFile.empty()) return;
  // A work file is gone when the program ends: the user names the file to keep.
  // So does a listing's: its XYZ text goes to a file of its own.
  if (HasUnsavedEdits(app) || InWorkFolder(app.CurrentFile) || app.model.ConvertedOnLoad) {
    const std::string name =
        context.ui.dialogs.Prompt(kSaveAsPrompt, kSaveAsTitle, ProposedSaveName(app));
    if (!name.empty()) SaveAsTheFileOnScreen(context, name);
    return;
  }
  if (!MayWriteOver(app, app.CurrentFile, context.ui.dialogs)) return;
  const BusyPointer busy(context.ui.busy);
  if (WriteSequenceFile(app.model, app.CurrentFile, context.ui.dialogs))
    app.model.ReadInPart = false;
}

void SaveXyzAs(EditContext& context) {
  if (context.app.model.StepCount < 1) return;
  const std::string name = context.ui.dialogs.Prompt(kSaveAsPrompt, kSaveAsTitle, kSaveAsDefault);
  if (name.empty()) return;
  SaveAsTheFileOnScreen(context, name);
}

void SaveXyzAsPath(EditContext& context, const std::string& path) {
  if (context.app.model.StepCount < 1 || path.empty()) return;
  SaveAsTheFileOnScreen(context, path);
}

void SaveImage(EditContext& context) {
  context.viewer.Redraw();
  const std::string name =
      context.ui.dialogs.Prompt(kSaveImagePrompt, kSaveImageTitle, kSaveImageDefault);
  if (name.empty()) return;
  const std::string path = SavePath(context.app, name);
  if (!context.viewer.Picture().SavePicture(path, PictureFormatForName(path)))
    context.ui.dialogs.Inform(ImageFailedMessage(path));
}

}  // namespace quorvel
