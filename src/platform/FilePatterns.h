#pragma once
// The patterns of the program's file lists, such as "FOR006.; *.out; *.qlp": patterns are
// separated by semicolons and lose the blanks around them; "*" stands for any run of
// characters and "?" for one; names are compared without regard to case; a pattern that ends
// in a point ("FOR006.", "*.") names files without an extension, as file names had them on
// the systems MOPAC first ran on. "*.*" takes every file.

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// The patterns of a filter text, in order; empty ones are dropped.
std::vector<std::string> SplitFilePatterns(std::string_view text);

// True when `name` (a file name without its directory) matches `pattern`.
bool MatchesFilePattern(std::string_view name, std::string_view pattern);

// True when `name` matches any pattern of the filter text. An empty filter matches nothing.
bool MatchesFileFilter(std::string_view name, std::string_view filterText);

// The names of the files in `directory` that match the filter, sorted without regard to
// case. Hidden files (names starting with a point) and directories are left out; a
// directory that cannot be read gives an empty list.
std::vector<std::string> ListMatchingFiles(const std::string& directory,
                                           std::string_view filterText);

}  // namespace quorvel
