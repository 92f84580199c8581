#pragma once
// The program's own folder for its work files ("qvx_temp.xyz", "viewvib.xyz", the Quickview
// frames, "tempfil2.tmp"), so that none of them ever lands in the user's current folder and
// replaces a file of the same name there. Each running copy has a folder of its own, readable
// by the user alone, in the user's runtime folder (a fresh folder in the temporary folder
// where there is none); it goes, with everything in it, when the program ends.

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

}  // namespace quorvel
