#include "model/StepBlocks.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

#include "model/ParallelSteps.h"
#include "model/numbers.h"
#include "platform/Files.h"

namespace quorvel {
namespace {

// Texts shorter than this are walked line by line: threads would cost more.
constexpr std::size_t kParallelFrom = std::size_t{1} << 20;

constexpr std::size_t kMostBlocks =
    static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

std::int64_t ReadCount(std::string_view line) { return BankersRound(ReadLeadingNumber(line)); }

// The position just past the next line feed at or after `from`, or npos.
std::size_t PastLineFeed(std::string_view text, std::size_t from) {
  const void* found = std::memchr(text.data() + from, '\n', text.size() - from);
  if (found == nullptr) return std::string_view::npos;
  return static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) + 1;
}

// Walks the text line by line from `from` (the start of a count line, or of the blank lines
// before one), appending blocks to `scan` until the text or the readable blocks end. At the
// start of the text the first line is the count line whatever it holds.
void WalkBlocks(std::string_view text, std::size_t from, std::int32_t atomCount, BlockScan& scan) {
  LineSplitter lines(text.substr(from));
  std::string_view line;
  bool first = from == 0;
  for (;;) {
    if (!first) {
      bool found = false;
      while (!found && lines.Next(line)) found = !IsBlankLine(line);
      if (!found) return;
    } else if (!lines.Next(line)) {
      return;
    }
    first = false;
    if (ReadCount(line) != atomCount) {
      scan.end = BlockScan::End::CountDiffers;
      scan.countLine = line;
      return;
    }
    if (scan.blocks.size() >= kMostBlocks) {
      scan.end = BlockScan::End::TooManySteps;
      return;
    }
    BlockSpan span;
    span.title = from + lines.Position();
    if (!lines.Next(line)) {
      scan.end = BlockScan::End::NoTitle;
      return;
    }
    span.atoms = from + lines.Position();
    for (std::int64_t a = 0; a < atomCount; ++a) {
      if (!lines.Next(line)) {
        scan.end = BlockScan::End::ShortAtoms;
        scan.atomLinesFound = a;
        return;
      }
    }
    span.end = from + lines.Position();
    scan.blocks.push_back(span);
  }
}

// The text cut into pieces, one per thread and a few more to even out the work.
struct Pieces {
  std::vector<std::size_t> start;       // piece p is [start[p], start[p + 1])
  std::vector<std::int64_t> lineFeeds;  // line feeds before piece p
};

// Blocks laid end to end: block b's count line is line b x (atomCount + 2) of the text.
// Each piece counts its line feeds; then, knowing the number of its first line, it notes
// where the title, atoms and end of every block lie whose lines start in it, and reads each
// count line. Leaves in `blocks` the leading blocks whose count lines all read atomCount.
void FindAlignedBlocks(std::string_view text, std::int32_t atomCount,
                       std::vector<BlockSpan>& blocks) {
  const int workers = WorkerCount();
  const auto pieces = static_cast<std::int32_t>(
      std::clamp<std::size_t>(static_cast<std::size_t>(workers) * 4, 1, text.size() / 65536 + 1));
  Pieces cut;
  cut.start.resize(static_cast<std::size_t>(pieces) + 1);
  for (std::int32_t p = 0; p <= pieces; ++p)
    cut.start[static_cast<std::size_t>(p)] =
        text.size() / static_cast<std::size_t>(pieces) * static_cast<std::size_t>(p);
  cut.start.back() = text.size();
  cut.lineFeeds.assign(static_cast<std::size_t>(pieces) + 1, 0);
  ForEachStepInParallel(0, pieces, workers, [&](std::int32_t p, int) {
    const auto k = static_cast<std::size_t>(p);
    const char* c = text.data() + cut.start[k];
    const char* end = text.data() + cut.start[k + 1];
    std::int64_t n = 0;
    while ((c = static_cast<const char*>(
                std::memchr(c, '\n', static_cast<std::size_t>(end - c)))) != nullptr) {
      ++n;
      ++c;
    }
    cut.lineFeeds[k + 1] = n;
  });
  for (std::size_t p = 1; p < cut.lineFeeds.size(); ++p) cut.lineFeeds[p] += cut.lineFeeds[p - 1];

  // A block is complete when the line feed after its last atom line is in the text.
  const std::int64_t stride = std::int64_t{atomCount} + 2;
  const auto complete = static_cast<std::size_t>(std::min<std::int64_t>(
      cut.lineFeeds.back() / stride, static_cast<std::int64_t>(kMostBlocks)));
  blocks.resize(complete);
  std::atomic<std::size_t> firstBad{complete};
  ForEachStepInParallel(0, pieces, workers, [&](std::int32_t p, int) {
    const auto k = static_cast<std::size_t>(p);
    // Block and place within it (0 the count line) of the line that starts next.
    auto b = static_cast<std::size_t>(cut.lineFeeds[k] / stride);
    std::int64_t place = cut.lineFeeds[k] % stride;
    std::size_t bad = complete;
    auto lineStarts = [&](std::size_t at) {
      if (place == 1 && b < complete) blocks[b].title = at;
      if (place == 2 && b < complete) blocks[b].atoms = at;
      if (place != 0) return;
      if (b > 0 && b - 1 < complete) blocks[b - 1].end = at;
      if (b >= complete || b >= bad) return;
      const std::size_t next = PastLineFeed(text, at);
      const std::size_t lineEnd = next == std::string_view::npos ? text.size() : next;
      if (ReadCount(text.substr(at, lineEnd - at)) != atomCount) bad = b;
    };
    auto nextLine = [&] {
      if (++place == stride) {
        place = 0;
        ++b;
      }
    };
    if (k == 0) lineStarts(0);
    const std::string_view piece = text.substr(0, cut.start[k + 1]);
    for (std::size_t at = cut.start[k]; at < piece.size();) {
      const std::size_t next = PastLineFeed(piece, at);
      if (next == std::string_view::npos) break;
      nextLine();
      lineStarts(next);
      at = next;
    }
    std::size_t seen = firstBad.load();
    while (bad < seen && !firstBad.compare_exchange_weak(seen, bad)) {
    }
  });
  blocks.resize(firstBad.load());
}

}  // namespace

BlockScan FindStepBlocks(std::string_view text, std::int32_t atomCount) {
  BlockScan scan;
  if (text.size() >= kParallelFrom && atomCount > 0)
    FindAlignedBlocks(text, atomCount, scan.blocks);
  const std::size_t from = scan.blocks.empty() ? 0 : scan.blocks.back().end;
  WalkBlocks(text, from, atomCount, scan);
  return scan;
}

}  // namespace quorvel
