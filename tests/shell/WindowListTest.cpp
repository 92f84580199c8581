// The window list (docs/windows.md) against the windows' own row tables: every row a table
// makes is listed under its window, every listed control and member still exists in the
// window's folder, so a control added, renamed or dropped cannot leave the list behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace quorvel {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One window's part of the list: its heading, the table file it names and its rows.
struct ListedWindow {
  std::string heading;
  std::string tableFile;
  std::vector<std::string> names;    // first column
  std::vector<std::string> members;  // second column, where it names one
};

std::vector<ListedWindow> ReadWindowList(const std::string& text) {
  std::vector<ListedWindow> windows;
  const std::regex table("Table: `([^`]+)`");
  const std::regex row("^\\| (`[^|]+`) \\| (`([^`]+)`|—) \\|");
  const std::regex name("`([^`]+)`");
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("## ", 0) == 0) {
      windows.push_back({line, {}, {}, {}});
      continue;
    }
    if (windows.empty()) continue;
    std::smatch m;
    if (std::regex_search(line, m, table)) windows.back().tableFile = m[1];
    if (std::regex_search(line, m, row)) {
      // A row may list several controls: "`OptBlack`, `OptWhite`".
      const std::string cell = m[1];
      for (auto it = std::sregex_iterator(cell.begin(), cell.end(), name);
           it != std::sregex_iterator(); ++it)
        windows.back().names.push_back((*it)[1]);
      if (m[3].matched) windows.back().members.push_back(m[3]);
    }
  }
  return windows;
}

// The object names of a file's row table: {"Name", K::Kind, ...}.
std::vector<std::string> TableRows(const std::string& source) {
  std::vector<std::string> rows;
  const std::regex entry("\\{\"([A-Za-z0-9_()]+)\",\\s*(K|ControlKind)::");
  for (auto it = std::sregex_iterator(source.begin(), source.end(), entry);
       it != std::sregex_iterator(); ++it)
    rows.push_back((*it)[1]);
  return rows;
}

// Everything written in the window's folder, where a listed name or member must appear.
std::string FolderText(const fs::path& folder) {
  std::string all;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h")
      all += ReadText(entry.path());
  return all;
}

// A member as the list writes it ("valueLabels_[5]", "bondWidthItems_") without its index.
std::string MemberName(const std::string& member) { return member.substr(0, member.find('[')); }

// A listed name as the code spells it: "Label3_5" may be made as "Label3_" + a number, and
// "Option1(2)" as "Option1(" + a number + ")".
bool FolderNames(const std::string& folder, const std::string& name) {
  if (folder.find("\"" + name + "\"") != std::string::npos) return true;
  const std::smatch stem = [&] {
    std::smatch m;
    std::regex_match(name, m, std::regex("^(.*?[_(])[0-9]+\\)?$"));
    return m;
  }();
  return !stem.empty() && folder.find("\"" + stem[1].str() + "\"") != std::string::npos;
}

TEST(WindowList, MatchesTheWindowsRowTables) {
  const fs::path root = QUORVEL_SOURCE_DIR;
  const std::vector<ListedWindow> windows = ReadWindowList(ReadText(root / "docs/windows.md"));
  std::set<std::string> tableFiles;
  for (const ListedWindow& window : windows) {
    if (window.tableFile.empty()) continue;
    SCOPED_TRACE(window.heading);
    tableFiles.insert(window.tableFile);
    const fs::path file = root / window.tableFile;
    ASSERT_TRUE(fs::exists(file)) << window.tableFile;
    const std::set<std::string> listed(window.names.begin(), window.names.end());
    for (const std::string& row : TableRows(ReadText(file)))
      EXPECT_TRUE(listed.count(row))
          << row << " is made by " << window.tableFile << " but not listed";
    const std::string folder = FolderText(file.parent_path());
    for (const std::string& name : window.names)
      EXPECT_TRUE(FolderNames(folder, name)) << name << " is listed but not made";
    for (const std::string& member : window.members)
      EXPECT_NE(folder.find(MemberName(member)), std::string::npos)
          << member << " is listed but no such member exists";
  }
  // Every window built from a row table is in the list.
  const std::regex definesTable("constexpr ControlRow k\\w*\\[\\] = \\{");
  for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
    if (entry.path().extension() != ".cpp") continue;
    if (!std::regex_search(ReadText(entry.path()), definesTable)) continue;
    const std::string relative = fs::relative(entry.path(), root).string();
    EXPECT_TRUE(tableFiles.count(relative)) << relative << " makes a window that is not listed";
  }
}

}  // namespace
}  // namespace quorvel
