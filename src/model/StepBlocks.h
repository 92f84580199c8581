#pragma once
// Where the step blocks of a multi-step XYZ text lie: each a count line, a title line and one
// line per atom, blank lines passed over between blocks and after the last. Blocks that
// follow one another line by line, as in nearly every file, are found by all cores at once;
// from the first that does not (a blank line between blocks, another count, the end of the
// file) the text is walked line by line.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quorvel {

// Where one step block lies in the text.
struct BlockSpan {
  std::size_t title = 0;  // start of the title line
  std::size_t atoms = 0;  // start of the first atom line
  std::size_t end = 0;    // just past the last atom line
};

// How the blocks end: at the end of the file, or early at a step that cannot be read.
struct BlockScan {
  std::vector<BlockSpan> blocks;
  enum class End { Normal, CountDiffers, NoTitle, ShortAtoms, TooManySteps } end = End::Normal;
  std::int64_t atomLinesFound = 0;  // for ShortAtoms: atom lines of the incomplete step
  std::string_view countLine;       // for CountDiffers: the count line of that step
};

// The blocks of a text whose first line holds the count `atomCount` (CheckAtomCountLine).
// Every block has that many atom lines; the scan ends at the first count line that gives
// another count, or where the text ends inside a block. At most the int32 range of blocks.
BlockScan FindStepBlocks(std::string_view text, std::int32_t atomCount);

}  // namespace quorvel
