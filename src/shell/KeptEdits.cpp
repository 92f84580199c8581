#include "shell/KeptEdits.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "analysis/StepEditing.h"
#include "platform/FileErrorText.h"
#include "platform/Files.h"
#include "platform/UserRuntimeFolder.h"
#include "platform/WorkFolder.h"

namespace quorvel {

namespace fs = std::filesystem;

std::string KeptEditsFolder() {
  std::string state;
  if (const char* home = std::getenv("XDG_STATE_HOME"); home && home[0] == '/') {
    state = home;
  } else if (const char* user = std::getenv("HOME"); user && user[0] == '/') {
    state = JoinPath(user, ".local/state");
  } else {
    return {};
  }
  const std::string folder = JoinPath(JoinPath(state, "quorvel"), "kept-edits");
  std::error_code failed;
  fs::create_directories(folder, failed);
  std::string problem;
  for (const std::string& own : {JoinPath(state, "quorvel"), folder})
    if (!CheckOwnFolder(own, problem)) return {};
  return folder;
}

std::string KeepEditedSequence(const std::string& workFile, long pid) {
  if (!FileExists(workFile)) return {};
  const std::string folder = KeptEditsFolder();
  if (folder.empty()) return {};
  // Never over an earlier kept sequence, should a process number come round again.
  std::string kept = JoinPath(folder, "edited-" + std::to_string(pid) + ".xyz");
  for (int n = 2; FileExists(kept); ++n)
    kept = JoinPath(folder, "edited-" + std::to_string(pid) + "-" + std::to_string(n) + ".xyz");
  if (CopyFileAtomically(workFile, kept)) return {};
  return kept;
}

void KeepUnsavedEdits(const AppState& app) {
  if (HasUnsavedEdits(app)) KeepEditedSequence(app.edited.workFile, ::getpid());
}

void SweepEndedCopies() {
  SweepWorkFoldersOfEndedCopies([](const std::string& folder, long pid) {
    // The first viewer's edits lie in the folder itself, each further viewer's in a folder
    // of its own inside it; the folder goes only once every one of them is kept.
    std::vector<std::string> edited{JoinPath(folder, kTempXyzName)};
    std::error_code failed;
    for (const auto& entry : fs::directory_iterator(folder, failed))
      if (entry.is_directory(failed) && !entry.is_symlink(failed))
        edited.push_back(JoinPath(entry.path().string(), kTempXyzName));
    std::sort(edited.begin() + 1, edited.end());
    bool kept = true;
    for (const std::string& file : edited)
      if (FileExists(file) && KeepEditedSequence(file, pid).empty()) kept = false;
    return kept;
  });
}

std::vector<std::string> KeptEditedSequences() {
  std::vector<std::string> kept;
  const std::string folder = KeptEditsFolder();
  std::error_code failed;
  if (folder.empty()) return kept;
  for (const auto& entry : fs::directory_iterator(folder, failed))
    if (entry.is_regular_file(failed) && entry.path().extension() == ".xyz")
      kept.push_back(entry.path().string());
  std::sort(kept.begin(), kept.end());
  return kept;
}

TakenBackEdits OfferKeptEdits(Dialogs& dialogs) {
  for (const std::string& kept : KeptEditedSequences()) {
    if (!dialogs.AskYesNo("QUORVEL ended before an edited sequence was saved; it was kept as " +
                              kept + ".\n\nOpen it now? No keeps it there for another time.",
                          "Unsaved edits"))
      continue;
    const std::string work = WorkFilePath(kTempXyzName);
    if (const FileError error = CopyFileAtomically(kept, work)) {
      dialogs.Warn(CannotWriteText("work file", work, error) + " The edited sequence stays in " +
                   kept + ".");
      return {};
    }
    RemoveFile(kept);
    return {work, fs::path(kept).filename().string()};
  }
  return {};
}

}  // namespace quorvel
