#include "model/XyzReader.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <optional>
#include <vector>

#include "model/ElementData.h"
#include "model/ElementTable.h"
#include "model/ParallelSteps.h"
#include "model/StepBlocks.h"
#include "model/numbers.h"
#include "platform/Files.h"
#include "platform/PlainText.h"

namespace quorvel {
namespace {

constexpr const char* kFormatMessage = "File does not contain correct XYZ format.";

// Steps are taken apart by the threads in chunks of about this many atom lines; messages
// and progress of a chunk follow in file order once it is done.
constexpr std::int64_t kLinesPerChunk = std::int64_t{1} << 18;
constexpr std::int64_t kStepsPerChunk = std::int64_t{1} << 16;
// Fewer atom lines than this in a chunk are not worth the threads.
constexpr std::int64_t kParallelFrom = 4096;

std::string Count(std::int64_t n) { return IntegerText(n); }

std::int64_t ReadCount(std::string_view line) { return BankersRound(ReadLeadingNumber(line)); }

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
  CoordinateBox box;
};

void Extend(CoordinateBox& box, const CoordinateBox& other) {
  box.minX = std::min(box.minX, other.minX);
  box.minY = std::min(box.minY, other.minY);
  box.minZ = std::min(box.minZ, other.minZ);
  box.maxX = std::max(box.maxX, other.maxX);
  box.maxY = std::max(box.maxY, other.maxY);
  box.maxZ = std::max(box.maxZ, other.maxZ);
}

// The "&Small" disc of every element row, worked out once.
using SmallDiscs = std::array<float, 256>;
const SmallDiscs& SmallDiscsOfRows() {
  static const SmallDiscs discs = [] {
    SmallDiscs d{};
    for (std::size_t row = 0; row < d.size(); ++row)
      d[row] = SmallDrawRadius(ElementAt(static_cast<std::uint8_t>(row)).radius);
    return d;
  }();
  return discs;
}

// Takes the title and atom lines of one step apart into the model: by the columns its
// title's Properties= names, else by the plain rules; with each atom's element and disc.
// Every line is split as if no charge-less line came before it; the caller applies
// NoChargeFields in file order.
void ParseStep(std::string_view text, const BlockSpan& span, std::int32_t atomCount,
               std::size_t step, StructureModel& model, StepResult& result) {
  result.events.clear();
  result.firstEndedAfterZ = -1;
  result.firstChargeRead = -1;
  result.box = CoordinateBox{};
  std::string_view title;
  LineSplitter(text.substr(span.title, span.atoms - span.title)).Next(title);
  model.StepTitle[step] = std::string(title);
  const std::optional<XyzColumns> columns = ReadPropertiesColumns(title);
  LineSplitter lines(text.substr(span.atoms, span.end - span.atoms));
  std::string_view line;
  AtomLineView view;
  const std::size_t base = model.Index(0, static_cast<std::int32_t>(step));
  // The tables' starts, held here: a byte written through one could otherwise be taken to
  // move them.
  std::uint16_t* symbols = model.AtomSymbol.data() + base;
  std::uint8_t* elements = model.ElementIndex.data() + base;
  float* discs = model.DrawRadius.data() + base;
  float* xs = model.FileX.data() + base;
  float* ys = model.FileY.data() + base;
  float* zs = model.FileZ.data() + base;
  float* charges = model.AtomCharge.data() + base;
  const SmallDiscs& small = SmallDiscsOfRows();
  CoordinateBox& box = result.box;
  for (std::int32_t a = 0; a < atomCount && lines.Next(line); ++a) {
    bool noCharge = false;
    if (columns)
      SplitExtendedAtomLine(line, *columns, view);
    else
      SplitAtomLineView(line, noCharge, view);
    const auto i = static_cast<std::size_t>(a);
    // An atomic number is kept as its element's symbol, which a save then writes.
    const std::uint16_t symbol = PackSymbol(
        view.atomicNumber != 0 ? ElementByNumber(view.atomicNumber).symbol : view.symbol);
    symbols[i] = symbol;
    const std::uint8_t row = LookupPackedElement(symbol);
    elements[i] = row;
    discs[i] = small[row];
    xs[i] = view.x;
    ys[i] = view.y;
    zs[i] = view.z;
    charges[i] = view.charge;
    box.minX = std::min(box.minX, view.x);
    box.minY = std::min(box.minY, view.y);
    box.minZ = std::min(box.minZ, view.z);
    box.maxX = std::max(box.maxX, view.x);
    box.maxY = std::max(box.maxY, view.y);
    box.maxZ = std::max(box.maxZ, view.z);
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
    return "step " + Count(step) + " begins with \"" + QuotedLine(countLine) +
           "\" where its atom count should be, and " + before + Count(atoms);
  }
  const std::int64_t count = ReadCount(countLine);
  return "step " + Count(step) + " has " + Count(count) + (count == 1 ? " atom" : " atoms") +
         " where " + before + Count(atoms);
}

// What is taken from the steps in file order, once each chunk is parsed: their messages,
// and NoChargeFields, which from the first line without a charge field on leaves every later
// charge 0.
struct FileOrder {
  explicit FileOrder(std::string_view text) : lineNumbers(text) {}

  void Take(std::int32_t s, const StepResult& r, std::size_t atomsStart, StructureModel& model) {
    // Charge fields are not read at all once a line without one has been seen.
    const std::int32_t from = noCharge ? 0 : r.firstEndedAfterZ;
    if (r.firstChargeRead >= 0 && (from < 0 || r.firstChargeRead < from)) chargesRead = true;
    for (const LineEvent& e : r.events) {
      const bool chargeField = e.kind != LineEvent::Kind::Coordinate;
      if (chargeField && (noCharge || (from >= 0 && e.atom > from))) continue;
      const bool noCharges = e.kind == LineEvent::Kind::NoCharges;
      AtomLinePlace place{std::int64_t{s} + 1, std::int64_t{e.atom} + 1, 0};
      if (noCharges ? warnings.WantsNoChargePlace() : warnings.WantsFieldPlace())
        place.line = lineNumbers.At(atomsStart) + e.atom;
      if (noCharges)
        warnings.CountNoChargeLine(place);
      else
        warnings.CountField(e.field, e.problem, place);
    }
    if (from < 0) return;
    const std::size_t base = model.Index(0, s);
    for (std::int32_t a = from; a < model.AtomCount; ++a)
      model.AtomCharge[base + static_cast<std::size_t>(a)] = 0.0F;
    noCharge = true;
  }

  bool noCharge = false;
  bool chargesRead = false;
  ReadWarnings warnings;
  LineNumbers lineNumbers;
};

// The message of a read that ended early, at the step after the blocks found.
std::string EndMessage(const BlockScan& scan, std::int32_t atomCount) {
  const auto steps = static_cast<std::int64_t>(scan.blocks.size());
  const std::int64_t failed = steps + 1;
  const std::string kept = "Only the " + Count(steps) + " complete" + StepsWord(steps) +
                           " before it " + (steps == 1 ? "has" : "have") + " been read in.";
  switch (scan.end) {
    case BlockScan::End::CountDiffers:
      return "QUORVEL requires that all steps within the input file contain the same number of "
             "atoms. The file you are attempting to read does not conform to this requirement: " +
             DifferingCount(scan.countLine, failed, atomCount, steps) + ". Therefore only " +
             Count(steps) + " steps have been read in.";
    case BlockScan::End::NoTitle:
      return "The file ends inside step " + Count(failed) + ", right after its count line. " + kept;
    case BlockScan::End::ShortAtoms:
      return "The file ends inside step " + Count(failed) + ", which has only " +
             Count(scan.atomLinesFound) + " of its " + Count(atomCount) + " atom lines. " + kept;
    case BlockScan::End::TooManySteps:
      return "The file holds more steps than can be loaded. Only the first " + Count(steps) +
             " steps have been read in.";
    case BlockScan::End::Normal:
      break;
  }
  return {};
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
    std::string declared = value < 9e15 ? Count(count) : QuotedLine(first.substr(0, used));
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

CoordinateBox ReadStepBlocks(std::string_view text, std::int32_t atomCount, StructureModel& model,
                             Dialogs& dialogs, Progress& progress,
                             const std::function<void(std::size_t, std::size_t)>& read) {
  const BlockScan scan = FindStepBlocks(text, atomCount);
  // The scan went through the whole text; each chunk's steps are read again as it is parsed.
  if (read) read(0, text.size());
  const auto steps = static_cast<std::int32_t>(scan.blocks.size());
  model.Resize(atomCount, steps);
  model.NoChargeFields = false;

  // Steps of few atoms come in chunks of at most kStepsPerChunk, which bounds what is kept
  // of a chunk's steps until their messages are taken.
  const std::int64_t perChunk = std::clamp<std::int64_t>(
      kLinesPerChunk / std::max<std::int32_t>(atomCount, 1), 1, kStepsPerChunk);
  std::vector<StepResult> results(
      static_cast<std::size_t>(std::min<std::int64_t>(perChunk, steps)));
  FileOrder order(text);
  CoordinateBox box;
  std::int32_t begin = 0;
  while (begin < steps) {
    const auto end = static_cast<std::int32_t>(std::min<std::int64_t>(steps, begin + perChunk));
    // Small work is done on the calling thread: starting threads would cost more.
    const std::int32_t chunkSteps = end - begin;
    const bool parallel =
        chunkSteps > 1 && static_cast<std::int64_t>(chunkSteps) * atomCount >= kParallelFrom;
    ForEachStepInParallel(begin, end, parallel ? WorkerCount() : 1, [&](std::int32_t s, int) {
      const auto k = static_cast<std::size_t>(s);
      ParseStep(text, scan.blocks[k], atomCount, k, model,
                results[k - static_cast<std::size_t>(begin)]);
    });
    for (std::int32_t s = begin; s < end; ++s) {
      if ((s + 1) % 10 == 0) progress.Report("Reading stepnumber " + Count(s + 1));
      const StepResult& r = results[static_cast<std::size_t>(s - begin)];
      order.Take(s, r, scan.blocks[static_cast<std::size_t>(s)].atoms, model);
      Extend(box, r.box);
    }
    if (read)
      read(scan.blocks[static_cast<std::size_t>(begin)].title,
           scan.blocks[static_cast<std::size_t>(end - 1)].end);
    begin = end;
  }
  model.NoChargeFields = order.noCharge;
  model.ChargeFieldsRead = order.chargesRead;
  if (order.warnings.Any()) dialogs.Warn(order.warnings.Text());

  model.ReadInPart = scan.end != BlockScan::End::Normal;
  if (scan.end == BlockScan::End::Normal) return box;
  // The step that could not be read was counted before its count line was read.
  const std::int64_t failed = static_cast<std::int64_t>(steps) + 1;
  if (failed % 10 == 0) progress.Report("Reading stepnumber " + Count(failed));
  dialogs.Inform(EndMessage(scan, atomCount));
  progress.Hide();
  return box;
}

}  // namespace quorvel
