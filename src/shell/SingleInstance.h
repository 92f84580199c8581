#pragma once
// One running copy per user: the first copy holds a lock file in the user's runtime
// directory for as long as it runs. The lock names the process that holds it, so the lock
// of a copy that crashed is recognised as stale and taken over instead of locking the user
// out.

#include <QLockFile>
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
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Takes the lock. False only when another running copy holds it. When no lock can be made
  // at all (a directory that cannot be written), the program may run: the rule cannot be
  // kept, and keeping the user out would be worse.
  bool TryAcquire();

  // The variable's path when it is set, else "quorvel.lock" in the user's runtime directory
  // (the temporary directory with the user's number when there is none).
  static QString DefaultLockPath();

 private:
  QLockFile lock_;
};

}  // namespace quorvel
