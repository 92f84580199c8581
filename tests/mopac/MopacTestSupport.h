#pragma once
// Shared pieces of the MOPAC tests: a scratch directory per test, reading and writing whole
// files, the real listings, and splitting written text into its CR LF lines.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TempFiles.h"

namespace quorvel::test {

inline std::string MopacFile(const std::string& name) {
  return std::string(QUORVEL_MOPAC_DIR) + "/" + name;
}
inline std::string DataFile(const std::string& name) {
  return std::string(QUORVEL_TEST_DATA) + "/" + name;
}

// The lines of a text, split at LF; a CR before the LF is dropped.
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The first `count` lines of a text, each ended by LF as MOPAC writes them.
inline std::string FirstLines(const std::string& text, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < count && pos < text.size(); ++i) {
    const std::size_t end = text.find('\n', pos);
    pos = end == std::string::npos ? text.size() : end + 1;
  }
  return text.substr(0, pos);
}

// The number of the first line (from 0) that begins with `prefix`, after line `from`.
inline std::size_t LineIndexOf(const std::string& text, const std::string& prefix,
                               std::size_t from = 0) {
  const std::vector<std::string> lines = SplitLines(text);
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].rfind(prefix, 0) == 0) return i;
  ADD_FAILURE() << "no line begins with \"" << prefix << "\"";
  return lines.size();
}

// A fresh directory for one test, removed afterwards.
class ScratchDir : public ::testing::Test {
 protected:
  std::string Dir() const { return dir_.Path(); }
  std::string Path(const std::string& name) const { return dir_.File(name); }
  // Copies a real listing into the scratch directory, so no test can change the original.
  std::string CopyMopac(const std::string& name) {
    std::string to = Path(name);
    std::filesystem::copy_file(MopacFile(name), to,
                               std::filesystem::copy_options::overwrite_existing);
    return to;
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    return dir_.Write(name, bytes);
  }

 private:
  test::TempDir dir_;
};

}  // namespace quorvel::test
