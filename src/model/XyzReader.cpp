#include "model/XyzReader.h"

#include <algorithm>
#include <limits>
#include <new>
#include <optional>
#include <vector>

#include "model/ElementData.h"
#include "model/ParallelSteps.h"
#include "model/numbers.h"
#include "platform/Files.h"

namespace quorvel {
namespace {

constexpr const char* kFormatMessage = "File does not contain correct XYZ format.";

// Steps are taken apart by the threads in chunks of about this many atom lines; messages
// and progress of a chunk follow in file order once it is done.
constexpr std::int64_t kLinesPerChunk = std::int64_t{1} << 19;
// Fewer atom lines than this in a chunk are not worth the threads.
constexpr std::int64_t kParallelFrom = 4096;

std::string Count(std::int64_t n) { return IntegerText(n); }

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

std::int64_t ReadCount(std::string_view line) { return BankersRound(ReadLeadingNumber(line)); }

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

BlockScan ScanBlocks(std::string_view text, std::int32_t atomCount) {
  BlockScan scan;
  LineSplitter lines(text);
  std::string_view line;
  bool first = true;
  for (;;) {
    // Blank lines between blocks and after the last one are passed over; the first line is
    // the count line whatever it holds.
    if (!first) {
      bool found = false;
      while (!found && lines.Next(line)) found = !IsBlankLine(line);
      if (!found) return scan;
    } else if (!lines.Next(line)) {
      return scan;
    }
    first = false;
    if (ReadCount(line) != atomCount) {
      scan.end = BlockScan::End::CountDiffers;
      scan.countLine = line;
      return scan;
    }
    if (scan.blocks.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
      scan.end = BlockScan::End::TooManySteps;
      return scan;
    }
    BlockSpan span;
    span.title = lines.Position();
    if (!lines.Next(line)) {
      scan.end = BlockScan::End::NoTitle;
      return scan;
    }
    span.atoms = lines.Position();
    for (std::int64_t a = 0; a < atomCount; ++a) {
      if (!lines.Next(line)) {
        scan.end = BlockScan::End::ShortAtoms;
        scan.atomLinesFound = a;
        return scan;
      }
    }
    span.end = lines.Position();
    scan.blocks.push_back(span);
  }
}

// A fault of one atom line, kept until the chunk's faults are counted in file order.
struct LineEvent {
  enum class Kind : std::uint8_t { Coordinate, Charge, NoCharges } kind;
  AtomField field;
  FieldProblem problem;
  std::int32_t atom;
};

struct StepResult {
  std::vector<LineEvent> events;
  std::int32_t firstEndedAfterZ = -1;  // first atom line without a charge field
  std::int32_t firstChargeRead = -1;   // first atom line with one
};

// Takes the atom lines of one step apart into the model: by the columns its title's
// Properties= names, else by the plain rules. Every line is split as if no charge-less line
// came before it; the caller applies NoChargeFields in file order.
void ParseStep(std::string_view title, std::string_view block, std::int32_t atomCount,
               std::size_t base, StructureModel& model, StepResult& result) {
  result.events.clear();
  result.firstEndedAfterZ = -1;
  result.firstChargeRead = -1;
  const std::optional<XyzColumns> columns = ReadPropertiesColumns(title);
  LineSplitter lines(block);
  std::string_view line;
  AtomLineView view;
  for (std::int32_t a = 0; a < atomCount && lines.Next(line); ++a) {
    bool noCharge = false;
    if (columns)
      SplitExtendedAtomLine(line, *columns, view);
    else
      SplitAtomLineView(line, noCharge, view);
    const std::size_t i = base + static_cast<std::size_t>(a);
    // An atomic number is kept as its element's symbol, which a save then writes.
    model.AtomSymbol[i] = PackSymbol(
        view.atomicNumber != 0 ? ElementByNumber(view.atomicNumber).symbol : view.symbol);
    model.FileX[i] = view.x;
    model.FileY[i] = view.y;
    model.FileZ[i] = view.z;
    model.AtomCharge[i] = view.charge;
    using Kind = LineEvent::Kind;
    const FieldProblem none = FieldProblem::None;
    if (view.xProblem != none)
      result.events.push_back({Kind::Coordinate, AtomField::X, view.xProblem, a});
    if (view.yProblem != none)
      result.events.push_back({Kind::Coordinate, AtomField::Y, view.yProblem, a});
    if (view.zProblem != none)
      result.events.push_back({Kind::Coordinate, AtomField::Z, view.zProblem, a});
    if (view.chargeProblem != none)
      result.events.push_back({Kind::Charge, AtomField::Charge, view.chargeProblem, a});
    if (view.emptyCharge) result.events.push_back({Kind::NoCharges, AtomField::Charge, none, a});
    if (view.endedAfterZ && result.firstEndedAfterZ < 0) result.firstEndedAfterZ = a;
    if (view.chargeRead && result.firstChargeRead < 0) result.firstChargeRead = a;
  }
}

std::string StepsWord(std::int64_t n) { return n == 1 ? " step" : " steps"; }

// Line numbers of a text, counted forward from the last one asked for.
class LineNumbers {
 public:
  explicit LineNumbers(std::string_view text) : text_(text) {}
  // The 1-based number of the line that starts at `offset`; offsets must not go back.
  std::int64_t At(std::size_t offset) {
    for (; pos_ < offset; ++pos_)
      if (text_[pos_] == '\n') ++line_;
    return line_;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::int64_t line_ = 1;
};

// What the count line of a step that ends the read says, for its message.
std::string DifferingCount(std::string_view countLine, std::int64_t step, std::int32_t atoms,
                           std::int64_t kept) {
  std::size_t used = 0;
  ReadLeadingNumber(countLine, &used);
  const std::string before = kept == 1 ? "the step before it has " : "the steps before it have ";
  if (used == 0) {
    constexpr std::size_t kQuoted = 40;
    std::string quoted(countLine.substr(0, kQuoted));
    if (countLine.size() > kQuoted) quoted += "...";
    return "step " + Count(step) + " begins with \"" + quoted +
           "\" where its atom count should be, and " + before + Count(atoms);
  }
  const std::int64_t count = ReadCount(countLine);
  return "step " + Count(step) + " has " + Count(count) + (count == 1 ? " atom" : " atoms") +
         " where " + before + Count(atoms);
}

}  // namespace

std::string CheckAtomCountLine(std::string_view text, std::int32_t& atomCount) {
  atomCount = 0;
  // The count is read before the first line's end is looked for: a file without a count
  // (a huge run of zero bytes, say) is refused at once, not after a pass over all of it.
  std::size_t used = 0;
  const double value = ReadLeadingNumber(text, &used);
  const std::int64_t count = BankersRound(value);
  if (count <= 0) return kFormatMessage;
  LineSplitter lines(text);
  std::string_view first;
  lines.Next(first);

  // A count the file cannot hold is refused before anything is allocated for it. Only the
  // first block's lines are looked at, unless the file ends within them.
  std::int64_t seen = 1;
  std::string_view line;
  while (seen - 2 < count && lines.Next(line)) ++seen;
  if (seen - 2 < count) {
    // Beyond the integers a double holds exactly, the count is quoted as written.
    std::string declared = value < 9e15 ? Count(count) : std::string(first.substr(0, used));
    const std::size_t start = declared.find_first_not_of(" \t");
    declared = declared.substr(start == std::string::npos ? 0 : start);
    return "The file declares " + declared + (count == 1 ? " atom" : " atoms") +
           " per step but holds only " + Count(seen) + (seen == 1 ? " line." : " lines.");
  }
  if (count > std::numeric_limits<std::int32_t>::max())
    return "The file declares " + Count(count) + " atoms per step; at most " +
           Count(std::numeric_limits<std::int32_t>::max()) + " can be loaded.";
  atomCount = static_cast<std::int32_t>(count);
  return {};
}

void ReadStepBlocks(std::string_view text, std::int32_t atomCount, StructureModel& model,
                    Dialogs& dialogs, Progress& progress) {
  const BlockScan scan = ScanBlocks(text, atomCount);
  const auto steps = static_cast<std::int32_t>(scan.blocks.size());
  model.ResizeFileTables(atomCount, steps);
  model.NoChargeFields = false;
  for (std::int32_t s = 0; s < steps; ++s) {
    const BlockSpan& span = scan.blocks[static_cast<std::size_t>(s)];
    LineSplitter title(text.substr(span.title, span.atoms - span.title));
    std::string_view line;
    title.Next(line);
    model.StepTitle[static_cast<std::size_t>(s)] = std::string(line);
  }

  const std::int64_t perChunk =
      std::max<std::int64_t>(1, kLinesPerChunk / std::max<std::int32_t>(atomCount, 1));
  std::vector<StepResult> results(
      static_cast<std::size_t>(std::min<std::int64_t>(perChunk, steps)));
  bool noCharge = false;
  bool chargesRead = false;
  ReadWarnings warnings;
  LineNumbers lineNumbers(text);
  std::int32_t begin = 0;
  while (begin < steps) {
    const auto end = static_cast<std::int32_t>(std::min<std::int64_t>(steps, begin + perChunk));
    // Small work is done on the calling thread: starting threads would cost more.
    const std::int32_t chunkSteps = end - begin;
    const bool parallel =
        chunkSteps > 1 && static_cast<std::int64_t>(chunkSteps) * atomCount >= kParallelFrom;
    ForEachStepInParallel(begin, end, parallel ? WorkerCount() : 1, [&](std::int32_t s, int) {
      const BlockSpan& span = scan.blocks[static_cast<std::size_t>(s)];
      ParseStep(model.StepTitle[static_cast<std::size_t>(s)],
                text.substr(span.atoms, span.end - span.atoms), atomCount, model.Index(0, s), model,
                results[static_cast<std::size_t>(s - begin)]);
    });

    // In file order: the progress text of the step, its messages, and NoChargeFields, which
    // from the first line without a charge field on leaves every later charge 0.
    for (std::int32_t s = begin; s < end; ++s) {
      if ((s + 1) % 10 == 0) progress.Report("Reading stepnumber " + Count(s + 1));
      const StepResult& r = results[static_cast<std::size_t>(s - begin)];
      // Charge fields are not read at all once a line without one has been seen.
      const std::int32_t from = noCharge ? 0 : r.firstEndedAfterZ;
      if (r.firstChargeRead >= 0 && (from < 0 || r.firstChargeRead < from)) chargesRead = true;
      for (const LineEvent& e : r.events) {
        const bool chargeField = e.kind != LineEvent::Kind::Coordinate;
        if (chargeField && (noCharge || (from >= 0 && e.atom > from))) continue;
        const bool noCharges = e.kind == LineEvent::Kind::NoCharges;
        AtomLinePlace place{std::int64_t{s} + 1, std::int64_t{e.atom} + 1, 0};
        if (noCharges ? warnings.WantsNoChargePlace() : warnings.WantsFieldPlace())
          place.line = lineNumbers.At(scan.blocks[static_cast<std::size_t>(s)].atoms) + e.atom;
        if (noCharges)
          warnings.CountNoChargeLine(place);
        else
          warnings.CountField(e.field, e.problem, place);
      }
      if (from >= 0) {
        const std::size_t base = model.Index(0, s);
        for (std::int32_t a = from; a < atomCount; ++a)
          model.AtomCharge[base + static_cast<std::size_t>(a)] = 0.0F;
        noCharge = true;
      }
    }
    begin = end;
  }
  model.NoChargeFields = noCharge;
  model.ChargeFieldsRead = chargesRead;
  if (warnings.Any()) dialogs.Warn(warnings.Text());

  model.ReadInPart = scan.end != BlockScan::End::Normal;
  if (scan.end == BlockScan::End::Normal) return;
  // The step that could not be read was counted before its count line was read.
  const std::int64_t failed = static_cast<std::int64_t>(steps) + 1;
  if (failed % 10 == 0) progress.Report("Reading stepnumber " + Count(failed));
  std::string message;
  const std::string kept = "Only the " + Count(steps) + " complete" + StepsWord(steps) +
                           " before it " + (steps == 1 ? "has" : "have") + " been read in.";
  switch (scan.end) {
    case BlockScan::End::CountDiffers:
      message =
          "QUORVEL requires that all steps within the input file contain the same number of "
          "atoms. The file you are attempting to read does not conform to this requirement: " +
          DifferingCount(scan.countLine, failed, atomCount, steps) + ". Therefore only " +
          Count(steps) + " steps have been read in.";
      break;
    case BlockScan::End::NoTitle:
      message =
          "The file ends inside step " + Count(failed) + ", right after its count line. " + kept;
      break;
    case BlockScan::End::ShortAtoms:
      message = "The file ends inside step " + Count(failed) + ", which has only " +
                Count(scan.atomLinesFound) + " of its " + Count(atomCount) + " atom lines. " + kept;
      break;
    case BlockScan::End::TooManySteps:
      message = "The file holds more steps than can be loaded. Only the first " + Count(steps) +
                " steps have been read in.";
      break;
    case BlockScan::End::Normal:
      break;
  }
  dialogs.Inform(message);
  progress.Hide();
}

}  // namespace quorvel
