/*
 * Turns a semicolon-separated filter into patterns and tests file names against them. Both the
 * single-name test and the directory listing split the filter first, then pass each pattern
 * through the same matcher, which settles the "*.*" and trailing-point cases before the wildcard
 * search. The listing splits only once, ahead of its directory loop.
 */
#include "platform/FilePatterns.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/PlainText.h"

namespace quorvel {
namespace {

// Wildcard matching with backtracking over the last "*" only, which is enough for "*" and "?"
// and runs in time proportional to name × pattern at worst.
bool WildcardMatch(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    // Tested before the literal comparison, so a "*" in the pattern stays a wildcard even where
    // the name holds a "*" too.
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      // The last "*" takes one more character and matching resumes behind it: for "abbc" against
      // "a*bc", the "c" fails on the second "b", so the "*" takes the first "b" and "bc" then
      // fits.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

std::vector<std::string> SplitFilePatterns(std::string_view text) {
  std::vector<std::string> patterns;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    std::string pattern = TrimBlanks(text.substr(start, end - start));
    if (!pattern.empty()) patterns.push_back(std::move(pattern));
    // Without a further semicolon, end is the text's size, so start passes it and the loop ends.
    start = end + 1;
  }
  return patterns;
}

bool MatchesFilePattern(std::string_view name, std::string_view pattern) {
  // Needed because the matcher would demand a real point, and "README" has none.
  if (pattern == "*.*") return true;
  if (!pattern.empty() && pattern.back() == '.') {
    // "NAME." is NAME with no extension at all.
    if (name.find('.') != std::string_view::npos) return false;
    pattern.remove_suffix(1);
  }
  return WildcardMatch(name, pattern);
}

bool MatchesFileFilter(std::string_view name, std::string_view filterText) {
  for (const std::string& pattern : SplitFilePatterns(filterText))
    if (MatchesFilePattern(name, pattern)) return true;
  return false;
}

std::vector<std::string> ListMatchingFiles(const std::string& directory,
                                           std::string_view filterText) {
  const std::vector<std::string> patterns = SplitFilePatterns(filterText);
  if (patterns.empty()) return {};
  // Each name with its case-blind key; the exact text decides between names that differ only
  // in case.
  std::vector<std::pair<std::string, std::string>> found;
  std::error_code error;
  std::filesystem::directory_iterator it(directory, error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    std::error_code typeError;
    // Follows symbolic links, so a link to a directory is skipped as well.
    if (it->is_directory(typeError)) continue;
    std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    const bool matches = std::any_of(patterns.begin(), patterns.end(), [&](const std::string& p) {
      return MatchesFilePattern(name, p);
    });
    if (!matches) continue;
    std::string key = LowerAscii(name);
    found.emplace_back(std::move(key), std::move(name));
  }
  // Pairs compare by key first, then by exact name, so the order doesn't depend on the directory's
  // own.
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  names.reserve(found.size());
  for (auto& entry : found) names.push_back(std::move(entry.second));
  return names;
}

}  // namespace quorvel
