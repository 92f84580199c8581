#include "platform/UserRuntimeFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/Files.h"

namespace quorvel {
namespace {

// The base folder: the session's runtime folder when it is the user's own, else the
// temporary folder.
std::string BaseFolder(std::string& name) {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
    struct stat info {};
    if (::lstat(runtime, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
        (info.st_mode & 077) == 0) {
      name = "quorvel";
      return runtime;
    }
  }
  name = "quorvel-" + std::to_string(::geteuid());
  std::error_code failed;
  std::string temp = std::filesystem::temp_directory_path(failed).string();
  return failed || temp.empty() ? "/tmp" : temp;
}

}  // namespace

bool CheckOwnFolder(const std::string& path, std::string& problem) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    problem = errno == ELOOP || errno == ENOTDIR ? path + " is not a folder but a link or a file"
                                                 : path + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0;
  if (ok && info.st_uid != ::geteuid()) {
    problem = path + " belongs to another user";
    ok = false;
  }
  if (ok && (info.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
    problem = path + " is open to other users and cannot be closed";
    ok = false;
  }
  ::close(fd);
  return ok;
}

RuntimeFolder UserRuntimeFolder() {
  std::string name;
  const std::string base = BaseFolder(name);
  RuntimeFolder folder;
  const std::string path = JoinPath(base, name);
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    folder.problem = path + ": " + std::strerror(errno);
    return folder;
  }
  if (CheckOwnFolder(path, folder.problem)) folder.path = path;
  return folder;
}

}  // namespace quorvel
