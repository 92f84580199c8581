// The text viewer's chunking: the 80-character cut, where a chunk ends, when "&Continue
// Reading File" is enabled, and the messages of a file that cannot be opened.
#include "mopac/ShowTextFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/doubles/RecordingTextChunkViewer.h"
#include "mopac/MopacTestSupport.h"
#include "platform/doubles/ScriptedDialogs.h"

namespace quorvel {
namespace {

using test::ScratchDir;
using test::SplitLines;

std::string Repeat(const std::string& line, int count, const std::string& end) {
  std::string s;
  for (int i = 0; i < count; ++i) s += line + end;
  return s;
}

class ShowTextFileTest : public ScratchDir {
 protected:
  TextViewOutcome Show(const std::string& path, std::int32_t limit) {
    return ShowTextFile(path, limit, dialogs, viewer);
  }
  ScriptedDialogs dialogs;
  RecordingTextChunkViewer viewer;
};

TEST_F(ShowTextFileTest, SevenHundredFiftyFullLinesMakeThreeChunks) {
  const std::string line(80, 'x');
  for (const char* end : {"\r\n", "\n"}) {
    SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF alone");
    viewer.shown.clear();
    const std::string path = Write("lines.txt", Repeat(line, 750, end));
    EXPECT_EQ(Show(path, kFileChoiceViewChunk), TextViewOutcome::Done);
    ASSERT_EQ(viewer.shown.size(), 3u);
    const std::size_t expectedLines[] = {313, 313, 124};
    const bool expectedEnabled[] = {true, true, false};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(viewer.shown[i].text, Repeat(line, static_cast<int>(expectedLines[i]), "\r\n"));
      EXPECT_EQ(viewer.shown[i].continueEnabled, expectedEnabled[i]) << "chunk " << i + 1;
    }
    EXPECT_TRUE(dialogs.messages.empty());
  }
}

TEST_F(ShowTextFileTest, StopEndsTheViewingAfterThatChunk) {
  const std::string path = Write("lines.txt", Repeat(std::string(80, 'y'), 750, "\r\n"));
  viewer.answers = {true, false};
  Show(path, kFileChoiceViewChunk);
  EXPECT_EQ(viewer.shown.size(), 2u);
}

TEST_F(ShowTextFileTest, LinesAreCutTo80CharactersAndOnlyTheCutIsCounted) {
  // Three long lines of which 80 characters each count: 240 reaches the limit of 200 at the
  // third line, so the fourth starts a new chunk.
  const std::string longLine = std::string(80, 'a') + std::string(500, 'b');
  const std::string path = Write("long.txt", Repeat(longLine, 3, "\r\n") + "tail\r\n");
  Show(path, 200);
  ASSERT_EQ(viewer.shown.size(), 2u);
  EXPECT_EQ(viewer.shown[0].text, Repeat(std::string(80, 'a'), 3, "\r\n"));
  EXPECT_TRUE(viewer.shown[0].continueEnabled);
  EXPECT_EQ(viewer.shown[1].text, "tail\r\n");
  EXPECT_FALSE(viewer.shown[1].continueEnabled);
}

TEST_F(ShowTextFileTest, ChunkEndingExactlyAtTheLimitKeepsContinueEnabled) {
  // The count reaches the limit on the last line: the button stays enabled although the file
  // is at its end, and no further chunk follows.
  const std::string path = Write("two.txt", Repeat(std::string(80, 'c'), 2, "\n"));
  Show(path, 160);
  ASSERT_EQ(viewer.shown.size(), 1u);
  EXPECT_TRUE(viewer.shown[0].continueEnabled);
}

TEST_F(ShowTextFileTest, LineBreaksAndEmptyLinesDoNotCount) {
  const std::string path = Write("empty_lines.txt", "\n\n\r\nab\n\n");
  Show(path, 3);
  ASSERT_EQ(viewer.shown.size(), 1u);
  EXPECT_EQ(viewer.shown[0].text, "\r\n\r\n\r\nab\r\n\r\n");
  EXPECT_FALSE(viewer.shown[0].continueEnabled);
}

TEST_F(ShowTextFileTest, LastLineWithoutLineFeedIsShown) {
  const std::string path = Write("no_end.txt", "first\r\nlast");
  Show(path, kCurrentFileViewChunk);
  ASSERT_EQ(viewer.shown.size(), 1u);
  EXPECT_EQ(viewer.shown[0].text, "first\r\nlast\r\n");
}

TEST_F(ShowTextFileTest, EmptyFileShowsNothing) {
  const std::string path = Write("empty.txt", "");
  EXPECT_EQ(Show(path, kCurrentFileViewChunk), TextViewOutcome::Done);
  EXPECT_TRUE(viewer.shown.empty());
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ShowTextFileTest, LimitBelowOneShowsOneLinePerChunk) {
  const std::string path = Write("three.txt", "a\nb\nc\n");
  Show(path, 0);
  ASSERT_EQ(viewer.shown.size(), 3u);
  EXPECT_EQ(viewer.shown[2].text, "c\r\n");
}

TEST_F(ShowTextFileTest, EnormousSingleLineShowsItsStart) {
  std::string bytes(3 * 1024 * 1024, 'z');
  bytes.replace(0, 3, "abc");
  bytes += "\nnext\n";
  const std::string path = Write("huge.txt", bytes);
  Show(path, kCurrentFileViewChunk);
  ASSERT_EQ(viewer.shown.size(), 1u);
  EXPECT_EQ(viewer.shown[0].text, "abc" + std::string(77, 'z') + "\r\nnext\r\n");
}

TEST_F(ShowTextFileTest, RealMopacListingShowsEveryLineCut) {
  const std::string path = CopyMopac("path_ethane_rot.out");
  Show(path, kCurrentFileViewChunk);
  ASSERT_FALSE(viewer.shown.empty());
  std::string all;
  for (const auto& s : viewer.shown) all += s.text;
  std::vector<std::string> expected;
  for (const std::string& line : SplitLines(test::Slurp(path)))
    expected.push_back(line.substr(0, 80));
  EXPECT_EQ(SplitLines(all), expected);
  EXPECT_FALSE(viewer.shown.back().continueEnabled);
}

TEST_F(ShowTextFileTest, FilesThatCannotBeOpened) {
  const std::string loop = Path("loop.out");  // a link to itself: ELOOP, an unexpected error
  ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);
  struct Case {
    const char* what;
    std::string path;
    TextViewOutcome outcome;
    std::string message;
  };
  const Case cases[] = {
      {"empty name", "", TextViewOutcome::Done, "Bad file name, try again."},
      {"missing file", Path("missing.out"), TextViewOutcome::Done, "File not found, try again."},
      {"missing directory", Path("nowhere/x.out"), TextViewOutcome::Done,
       "File not found, try again."},
      {"a directory", Dir(), TextViewOutcome::Done,
       "The file \"" + Dir() + "\" cannot be read: it is a folder."},
      {"a device that never ends", "/dev/zero", TextViewOutcome::Done,
       "The file \"/dev/zero\" cannot be read: it is a device, a pipe or a socket, not a file."},
      {"a loop of links", loop, TextViewOutcome::EndProgram, "Error 40 has occurred."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.messages.clear();
    EXPECT_EQ(Show(c.path, kCurrentFileViewChunk), c.outcome);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(viewer.shown.empty());
  }
}

TEST(CutDisplayLine, CountsCharactersNotBytes) {
  struct Case {
    const char* what;
    std::string line;
    std::int32_t limit;
    std::string text;
    std::int32_t length;
  };
  // clang-format off
  const Case cases[] = {
      {"short line", "abc", 80, "abc", 3},
      {"cut", "abcdef", 4, "abcd", 4},
      {"two-byte characters", "\xC3\x85\xC3\x85\xC3\x85", 2, "\xC3\x85\xC3\x85", 2},
      {"four-byte character", "\xF0\x9F\x98\x80x", 1, "\xF0\x9F\x98\x80", 1},
      {"Latin-1 byte becomes its character", "\xC5ngstr\xF6m", 80,
       "\xC3\x85ngstr\xC3\xB6m", 8},
      {"truncated sequence", "a\xE2\x82", 80, "a\xC3\xA2\xC2\x82", 3},
      {"surrogate code is not UTF-8", "\xED\xA0\x80", 80, "\xC3\xAD\xC2\xA0\xC2\x80", 3},
      {"empty", "", 80, "", 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CutLine cut = CutDisplayLine(c.line, c.limit);
    EXPECT_EQ(cut.text, c.text);
    EXPECT_EQ(cut.length, c.length);
  }
}

}  // namespace
}  // namespace quorvel
