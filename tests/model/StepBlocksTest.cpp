/*
 * Builds large texts whose block offsets are known and checks that FindStepBlocks returns the same
 * offsets and the right reason for stopping. Blocks grows the text and the expected spans
 * together. Each case then adds or removes text by hand to make one irregularity, and corrects the
 * spans where that changes them.
 */
#include "model/StepBlocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

// A text of many 3-atom steps (over a megabyte, so all cores search it), built together with
// where each of its blocks lies.
struct Blocks {
  std::string text;
  std::vector<BlockSpan> spans;

  // Offsets are the text's size before and after each piece, so end lies just past the last line
  // ending. The first step with LF gives title 2 (after "3\n"), atoms 9 and end 40, and the next
  // count line starts at 40.
  void Step(std::int64_t s, const char* eol, const char* count = "3") {
    text += count;
    text += eol;
    BlockSpan span;
    span.title = text.size();
    text += "step " + std::to_string(s) + eol;
    span.atoms = text.size();
    text += std::string("C 0 0 ") + std::to_string(s % 7) + eol + "H 1.09 0 0" + eol +
            "O -1.2 .5 0" + eol;
    span.end = text.size();
    spans.push_back(span);
  }
};

constexpr std::int64_t kSteps = 40000;  // about 1.5 MB

// The sizes are compared first because the loop indexes both lists. A failed ASSERT leaves only
// this function, so the caller still goes on to its own checks.
void ExpectSpans(const BlockScan& scan, const std::vector<BlockSpan>& spans) {
  ASSERT_EQ(scan.blocks.size(), spans.size());
  for (std::size_t b = 0; b < spans.size(); ++b) {
    ASSERT_EQ(scan.blocks[b].title, spans[b].title) << "block " << b;
    ASSERT_EQ(scan.blocks[b].atoms, spans[b].atoms) << "block " << b;
    ASSERT_EQ(scan.blocks[b].end, spans[b].end) << "block " << b;
  }
}

TEST(FindStepBlocks, LargeTextsGiveEveryBlockWhereverTheLinesChangeTheirPattern) {
  struct Case {
    const char* name;
    Blocks blocks;
    BlockScan::End end;
    std::int64_t atomLinesFound = 0;
  };
  std::vector<Case> cases;
  for (const char* eol : {"\n", "\r\n"}) {
    Case c{eol[0] == '\r' ? "CR LF" : "LF", {}, BlockScan::End::Normal};
    for (std::int64_t s = 0; s < kSteps; ++s) c.blocks.Step(s, eol);
    c.blocks.text += "\n  \r\n";  // blank lines after the last block are passed over
    cases.push_back(c);
  }
  {
    // From the middle on, blank lines between blocks: the blocks no longer lie line by line.
    Case c{"blank lines between later blocks", {}, BlockScan::End::Normal};
    for (std::int64_t s = 0; s < kSteps; ++s) {
      // Added before the count line, so the blank lines fall between two spans and belong to
      // neither. The first gap comes before block 20001.
      if (s > kSteps / 2) c.blocks.text += " \t\n\n";
      c.blocks.Step(s, "\n");
    }
    cases.push_back(c);
  }
  {
    Case c{"another count", {}, BlockScan::End::CountDiffers};
    for (std::int64_t s = 0; s < kSteps; ++s) c.blocks.Step(s, "\n");
    c.blocks.text += "4\nt\nC 0 0 0\n";
    for (std::int64_t s = 0; s < 100; ++s) c.blocks.Step(s, "\n");
    // Step also recorded spans for the 100 good blocks after the odd one. They are dropped here,
    // since the search must stop at the count of 4.
    c.blocks.spans.resize(kSteps);
    cases.push_back(c);
  }
  {
    Case c{"last step cut short without a line feed", {}, BlockScan::End::ShortAtoms, 2};
    for (std::int64_t s = 0; s < kSteps; ++s) c.blocks.Step(s, "\r\n");
    // Two of the three atom lines are there, and the second counts although no line feed ends it.
    // The unfinished block gets no span.
    c.blocks.text += "3\r\nlast\r\nC 0 0 0\r\nH 1 0 0";
    cases.push_back(c);
  }
  {
    Case c{"ends after a count line", {}, BlockScan::End::NoTitle};
    for (std::int64_t s = 0; s < kSteps; ++s) c.blocks.Step(s, "\n");
    c.blocks.text += "3\n";
    cases.push_back(c);
  }
  {
    Case c{"last atom line without a line feed", {}, BlockScan::End::Normal};
    for (std::int64_t s = 0; s < kSteps; ++s) c.blocks.Step(s, "\n");
    c.blocks.text.pop_back();
    // The text lost its final line feed, so the last block ends one byte earlier, at the end of
    // the text.
    c.blocks.spans.back().end -= 1;
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.blocks.text.size(), std::size_t{1} << 20);
    const BlockScan scan = FindStepBlocks(c.blocks.text, 3);
    ExpectSpans(scan, c.blocks.spans);
    EXPECT_EQ(scan.end, c.end);
    EXPECT_EQ(scan.atomLinesFound, c.atomLinesFound);
    if (c.end == BlockScan::End::CountDiffers) {
      EXPECT_EQ(scan.countLine, "4");
    }
  }
}

}  // namespace
}  // namespace quorvel
