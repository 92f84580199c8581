#include "shell/OpenChosenFile.h"

#include "model/ConvertLineEndings.h"
#include "model/numbers.h"
#include "platform/FileErrorText.h"
#include "platform/Files.h"

namespace quorvel {

OpenOutcome OpenChosenFile(const std::string& directory, const std::string& name, AppState& app,
                           Ui& ui) {
  if (name.empty()) {
    ui.dialogs.Inform(kEnterFileNameMessage);
    return OpenOutcome::StayOpen;
  }
  // A full path typed into the name box stands for itself.
  const std::string path = JoinPath(directory, name);
  const FileError error = ProbeReadable(path);
  if (error.kind == FileErrorClass::NotAFile) {
    ui.dialogs.Inform(CannotReadText("file", path, error));
    return OpenOutcome::StayOpen;
  }
  app.CurrentFile = path;
  if (error.kind == FileErrorClass::NotFound || error.kind == FileErrorClass::BadName) {
    ui.dialogs.Inform(kFileDoesNotExistMessage);
    app.CurrentFile.clear();
    return OpenOutcome::NoFile;
  }
  if (error) {
    ui.dialogs.Inform("Error number " + IntegerText(error.number) + " has occurred");
    app.CurrentFile.clear();
    return OpenOutcome::EndProgram;
  }
  ConvertLineEndings(app.CurrentFile, ui);
  app.ViewerLoaded = false;
  return OpenOutcome::Chosen;
}

}  // namespace quorvel
