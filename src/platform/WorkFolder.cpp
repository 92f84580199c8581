#include "platform/WorkFolder.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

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

namespace {

std::string& FallbackPath() {
  static std::string path;
  return path;
}

bool IsDirectoryPath(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string PreferredWorkDirectory(const std::string& preferred) {
  return preferred.empty() ? WorkFolder() : preferred;
}

std::string FallbackWorkDirectory() {
  std::string& path = FallbackPath();
  if (IsDirectoryPath(path)) return path;
  path.clear();
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) return {};
  // mkdtemp makes a new directory with a name nobody else holds, mode 0700.
  std::string pattern = (base / "quorvel-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  path = pattern;
  return path;
}

void RemoveFallbackDirectoryIfEmpty() {
  std::string& path = FallbackPath();
  if (IsDirectoryPath(path) && ::rmdir(path.c_str()) == 0) path.clear();
}

WorkFile WriteWorkFile(const std::string& preferred, std::string_view name,
                       const std::function<bool(const std::string& path)>& write) {
  const std::string directory = PreferredWorkDirectory(preferred);
  if (!directory.empty()) {
    std::string path = JoinPath(directory, name);
    if (write(path)) return {directory, std::move(path)};
  }
  const std::string fallback = FallbackWorkDirectory();
  if (fallback.empty() || fallback == directory) return {};
  std::string path = JoinPath(fallback, name);
  if (write(path)) return {fallback, std::move(path)};
  RemoveFallbackDirectoryIfEmpty();
  return {};
}

void SweepWorkFoldersOfEndedCopies(
    const std::function<bool(const std::string& folder, long pid)>& beforeRemoval) {
  const std::string runtime = UserRuntimeFolder().path;
  if (runtime.empty()) return;
  std::vector<std::pair<std::string, long>> ended;
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator(runtime, failed)) {
    const std::string name = entry.path().filename().string();
    constexpr std::string_view kPrefix = "quorvel-";
    if (!name.starts_with(kPrefix)) continue;
    long pid = 0;
    const char* const last = name.data() + name.size();
    const auto [end, error] = std::from_chars(name.data() + kPrefix.size(), last, pid);
    if (error != std::errc() || end == last || *end != '-' || pid <= 0) continue;
    // A copy that still runs keeps its folder.
    if (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    if (IsOwnDirectory(entry.path().string())) ended.emplace_back(entry.path().string(), pid);
  }
  for (const auto& [folder, pid] : ended) {
    if (!beforeRemoval(folder, pid)) continue;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
}

}  // namespace quorvel
