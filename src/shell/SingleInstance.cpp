#include "shell/SingleInstance.h"

#include <unistd.h>

#include <QDir>
#include <QStandardPaths>
#include <cstdlib>

namespace quorvel {

SingleInstance::SingleInstance(const QString& lockPath) : lock_(lockPath) {
  // The lock lasts as long as the program runs: only a dead holder makes it stale, never age.
  lock_.setStaleLockTime(0);
}

bool SingleInstance::TryAcquire() {
  if (lock_.tryLock(0)) return true;
  return lock_.error() != QLockFile::LockFailedError;
}

QString SingleInstance::DefaultLockPath() {
  if (const char* own = std::getenv(kLockFileVariable); own && *own)
    return QString::fromLocal8Bit(own);
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (!runtime.isEmpty()) return QDir(runtime).filePath(QStringLiteral("quorvel.lock"));
  return QDir(QDir::tempPath())
      .filePath(QStringLiteral("quorvel-%1.lock").arg(static_cast<qulonglong>(::getuid())));
}

}  // namespace quorvel
