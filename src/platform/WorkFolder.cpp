#include "platform/WorkFolder.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/Files.h"
#include "platform/UserRuntimeFolder.h"

namespace quorvel {
namespace {

std::string& FolderPath() {
  static std::string path;
  return path;
}

bool IsOwnDirectory(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == ::geteuid();
}

// A new folder with a name nobody else holds (mode 0700) under `base`; empty on failure.
std::string MakeFolderIn(const std::string& base) {
  if (base.empty()) return {};
  std::string pattern = JoinPath(base, "quorvel-" + std::to_string(::getpid()) + "-XXXXXX");
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// Removes the folder when the program ends: return from main() or exit().
struct RemoveAtExit {
  ~RemoveAtExit() { RemoveWorkFolder(); }
};

}  // namespace

std::string WorkFolder() {
  std::string& path = FolderPath();
  if (IsOwnDirectory(path)) return path;
  static RemoveAtExit removeAtExit;
  path = MakeFolderIn(UserRuntimeFolder().path);
  if (path.empty()) {
    // No folder of the user's own: a fresh one of mkdtemp's, which nobody else can have made.
    std::error_code failed;
    path = MakeFolderIn(std::filesystem::temp_directory_path(failed).string());
  }
  return path;
}

std::string WorkFilePath(std::string_view name) { return JoinPath(WorkFolder(), name); }

void RemoveWorkFolder() {
  std::string& path = FolderPath();
  if (path.empty()) return;
  std::error_code ignored;
  if (IsOwnDirectory(path)) std::filesystem::remove_all(path, ignored);
  path.clear();
}

}  // namespace quorvel
