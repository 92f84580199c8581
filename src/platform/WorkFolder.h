#pragma once
// The program's own folder for its work files ("qvx_temp.xyz", "viewvib.xyz", the Quickview
// frames, "tempfil2.tmp"), so that none of them ever lands in the user's current folder and
// replaces a file of the same name there. Each running copy has a folder of its own, readable
// by the user alone, in the user's runtime folder (a fresh folder in the temporary folder
// where there is none); it goes, with everything in it, when the program ends.

#include <functional>
#include <string>
#include <string_view>

namespace quorvel {

// The folder, made on the first call (and again if it has gone); empty when none can be made.
std::string WorkFolder();
// A work file's full path in the folder; the bare name when there is no folder.
std::string WorkFilePath(std::string_view name);
// Removes the folder and everything in it; the next WorkFolder() makes a new one. It runs
// by itself when the program ends normally.
void RemoveWorkFolder();

// Writing a fixed-name work file ("qvx_temp.xyz", the Quickview frames) where a write can
// fail: the preferred directory (empty: the work folder) first and, when the file cannot be
// written there, a private temporary directory of this run, so the operations still work.

// `preferred`, or the program's work folder when it is empty.
std::string PreferredWorkDirectory(const std::string& preferred);

// A directory of this run's own under the system's temporary directory, readable only by
// the user; made when first asked for (and again if it has gone). Empty when none can be made.
std::string FallbackWorkDirectory();
// Removes the fallback directory when it exists and is empty.
void RemoveFallbackDirectoryIfEmpty();

// Where a work file was written; both empty when it could not be written anywhere.
struct WorkFile {
  std::string directory, path;
};

// Writes the work file `name` with `write` (which gets the full path and reports success):
// in `preferred` (empty: the work folder) and, when that fails, in the fallback
// directory.
WorkFile WriteWorkFile(const std::string& preferred, std::string_view name,
                       const std::function<bool(const std::string& path)>& write);

// Removes the work folders in the user's runtime folder of copies that no longer run (killed,
// crashed), each after `beforeRemoval` kept what it holds; one it could not keep (false)
// stays. A running copy's folder stays too.
void SweepWorkFoldersOfEndedCopies(
    const std::function<bool(const std::string& folder, long pid)>& beforeRemoval);

}  // namespace quorvel
