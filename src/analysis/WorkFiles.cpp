#include "analysis/WorkFiles.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "model/numbers.h"
#include "platform/Files.h"
#include "platform/WorkFolder.h"

namespace quorvel {
namespace {

std::string& FallbackPath() {
  static std::string path;
  return path;
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string FrameFileName(std::int64_t frame) { return "kwfr" + IntegerText(frame) + ".bmp"; }

std::string PreferredWorkDirectory(const std::string& preferred) {
  return preferred.empty() ? WorkFolder() : preferred;
}

std::string FallbackWorkDirectory() {
  std::string& path = FallbackPath();
  if (IsDirectory(path)) return path;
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
  if (IsDirectory(path) && ::rmdir(path.c_str()) == 0) path.clear();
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

}  // namespace quorvel
