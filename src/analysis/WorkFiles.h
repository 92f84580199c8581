#pragma once
// The fixed-name work files of the editing operations: the temporary sequence "qvx_temp.xyz"
// and the Quickview frames "kwfr1.bmp", "kwfr2.bmp", ... They go to the program's work folder
// (never the user's current folder); when a file cannot be written there, to a private
// temporary directory of this run instead, so the operations still work.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quorvel {

inline constexpr const char* kTempXyzName = "qvx_temp.xyz";

// "kwfr", the frame number (from 1) in plain digits, ".bmp".
std::string FrameFileName(std::int64_t frame);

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

}  // namespace quorvel
