#include "shell/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/Files.h"
#include "platform/UserRuntimeFolder.h"

namespace quorvel {

SingleInstance::SingleInstance(const QString& lockPath) : path_(lockPath) {}

SingleInstance::~SingleInstance() {
  if (fd_ >= 0) ::close(fd_);
}

bool SingleInstance::TryAcquire() {
  if (fd_ >= 0) return true;
  if (path_.isEmpty()) return true;
  const QByteArray path = QFile::encodeName(path_);
  // Never through a link, never a pipe that would hang the open.
  const int fd =
      ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return true;
  struct stat info {};
  // A lock somebody else made proves nothing about this user's copies.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
    ::close(fd);
    return true;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    return error != EWOULDBLOCK;
  }
  fd_ = fd;
  // The holder's number, for a person who looks.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd_, 0) == 0 && ::write(fd_, pid.data(), pid.size()) < 0) {
    // The lock holds without the number.
  }
  return true;
}

QString SingleInstance::DefaultLockPath() {
  if (const char* own = std::getenv(kLockFileVariable); own && *own)
    return QString::fromLocal8Bit(own);
  const RuntimeFolder folder = UserRuntimeFolder();
  if (folder.path.empty()) return {};
  return QFile::decodeName(JoinPath(folder.path, "quorvel.lock").c_str());
}

}  // namespace quorvel
