#pragma once
// One running copy per user: the first copy holds a lock on a file in the user's own runtime
// folder for as long as it runs. The system releases the lock when the copy ends, however it
// ends, so a copy that crashed never locks the user out.

#include <QString>

namespace quorvel {

inline constexpr const char* kAlreadyRunningMessage =
    "This program is already running.\nMultiple instances are not permitted.";
inline constexpr const char* kAlreadyRunningTitle = "Error";

// The environment variable that names a private lock file, so that tests and scripts can run
// copies of their own beside the user's.
inline constexpr const char* kLockFileVariable = "QUORVEL_LOCK_FILE";

class SingleInstance {
 public:
  // The lock file of `lockPath`; not yet taken.
  explicit SingleInstance(const QString& lockPath);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Takes the lock. False only when another running copy holds it. When no lock can be
  // trusted (no folder for it, or a link, a file of another user's or anything but a plain
  // file in its place), the program may run: the rule cannot be kept, and keeping the user
  // out would be worse.
  bool TryAcquire();

  // The variable's path when it is set, else "quorvel.lock" in the user's runtime folder;
  // empty when there is no folder the user owns for it.
  static QString DefaultLockPath();

 private:
  QString path_;
  int fd_ = -1;
};

}  // namespace quorvel
