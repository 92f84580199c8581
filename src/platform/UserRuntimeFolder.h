#pragma once
// The program's own folder for what only the running user may see and change: the
// single-instance lock, the work folders of running copies, the hand-over channel to a
// running copy. It is "quorvel" in $XDG_RUNTIME_DIR, or "quorvel-<uid>" in the temporary
// folder where there is none. It is used only when it is a real folder (not a link), owned by
// the user and closed to everyone else (mode 0700), so nobody can plant a file in it.

#include <string>

namespace quorvel {

struct RuntimeFolder {
  std::string path;     // empty when no trustworthy folder could be had
  std::string problem;  // why not, in words for a message
};

// Makes the folder when it does not exist yet; a folder of the user's with looser
// permissions is closed to others. One that belongs to someone else, or a link, is refused.
RuntimeFolder UserRuntimeFolder();

// Whether `path` is a folder (not a link) owned by the user that nobody else may enter; a
// folder of the user's that others may enter is closed first. `problem` says why not.
bool CheckOwnFolder(const std::string& path, std::string& problem);

}  // namespace quorvel
