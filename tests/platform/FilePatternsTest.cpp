// The file lists' filters: the pattern rules on a table of names, and the listing of a real
// directory (directories and hidden files left out, case-blind order).
#include "platform/FilePatterns.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TempFiles.h"

namespace quorvel {
namespace {

TEST(FilePatternsTest, SplitsAtSemicolonsAndDropsBlanksAndEmptyPatterns) {
  // The patterns keep their case and order; folding case is left to the matching.
  EXPECT_EQ(SplitFilePatterns("FOR006.; *.out; *.qlp; *.vib"),
            (std::vector<std::string>{"FOR006.", "*.out", "*.qlp", "*.vib"}));
  EXPECT_EQ(SplitFilePatterns("for006.;*.out;*.qlp"),
            (std::vector<std::string>{"for006.", "*.out", "*.qlp"}));
  // Three semicolons make four pieces here, and just one has text left once its blanks are
  // trimmed.
  EXPECT_EQ(SplitFilePatterns(" ;  *.xyz ;;"), (std::vector<std::string>{"*.xyz"}));
  EXPECT_TRUE(SplitFilePatterns("").empty());
  EXPECT_TRUE(SplitFilePatterns("  ").empty());
}

TEST(FilePatternsTest, MatchesNamesByTheListRules) {
  // The filter may hold several patterns, and one that matches is enough: water.vib passes on the
  // fourth of its list. An empty filter matches nothing, unlike "*.*".
  struct Case {
    const char* name;
    const char* filter;
    bool matches;
  } cases[] = {
      {"path.out", "*.out", true},
      {"PATH.OUT", "*.out", true},  // case does not count
      {"path.out", "*.OUT", true},
      {"path.outx", "*.out", false},
      {"path.out.bak", "*.out", false},
      {"out", "*.out", false},
      {"FOR006", "FOR006.", true},  // "NAME." is the name with no extension
      {"for006", "FOR006.", true},
      {"FOR006.out", "FOR006.", false},
      {"FOR0066", "FOR006.", false},
      {"FOR006", "*.", true},
      {"a.b", "*.", false},
      {"a.xyz", "?.xyz", true},
      {"ab.xyz", "?.xyz", false},
      {"noext", "*.*", true},  // every file
      {"water.vib", "FOR006.; *.out; *.qlp; *.vib", true},
      {"water.dat", "FOR006.; *.out; *.qlp; *.vib", false},
      {"water.out", "", false},
      {"aXbXc.out", "a*b*c.out", true},  // more than one star
      {"aXbXd.out", "a*b*c.out", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesFileFilter(c.name, c.filter), c.matches) << c.name << " / " << c.filter;
}

TEST(FileListingTest, ListsMatchingFilesOnlyInCaseBlindOrder) {
  const test::TempDir dir;
  // The name .hidden.out fits "*.out", so its absence below is due to the rule on hidden files
  // alone.
  for (const char* name : {"b.out", "A.OUT", "c.qlp", "FOR006", "mol.xyz", ".hidden.out", "a.out"})
    dir.Write(name, "x");
  // This name fits "*.out" too, so the listing has to look at the type of the entry.
  std::filesystem::create_directory(dir.File("dir.out"));

  // FOR006 comes after c.qlp, where a byte-wise sort would put it first. A.OUT and a.out are equal
  // when case is ignored, and the capital comes first.
  EXPECT_EQ(ListMatchingFiles(dir.Path(), "FOR006.; *.out; *.qlp"),
            (std::vector<std::string>{"A.OUT", "a.out", "b.out", "c.qlp", "FOR006"}));
  EXPECT_EQ(ListMatchingFiles(dir.Path(), "*.xyz"), (std::vector<std::string>{"mol.xyz"}));
  EXPECT_TRUE(ListMatchingFiles(dir.Path(), "").empty());
  // A folder that is not there gives an empty list, with no error to handle.
  EXPECT_TRUE(ListMatchingFiles(dir.File("missing"), "*.*").empty());
}

}  // namespace
}  // namespace quorvel
