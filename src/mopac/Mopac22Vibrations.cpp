#include "mopac/Mopac22Vibrations.h"

#include <span>
#include <vector>

#include "model/numbers.h"
#include "mopac/MopacText.h"
#include "platform/Files.h"

namespace quorvel {
using namespace mopac;
namespace {

// The listing read line by line, counting lines for the messages.
class ForceListing {
 public:
  explicit ForceListing(LineReader& reader) : reader_(reader) {}
  bool Next(std::string& line) {
    if (!reader_.ReadLine(line)) return false;
    ++lineNumber_;
    return true;
  }
  bool Find(std::string_view marker, std::string& line) {
    while (Next(line))
      if (BeginsWith(line, marker)) return true;
    return false;
  }
  // The next line that holds more than blanks.
  bool NextFilled(std::string& line) {
    while (Next(line))
      if (!TrimBlanks(line).empty()) return true;
    return false;
  }
  std::int64_t LineNumber() const { return lineNumber_; }

 private:
  LineReader& reader_;
  std::int64_t lineNumber_ = 0;
};

bool AllNumbers(std::span<const std::string_view> fields, std::vector<float>* values = nullptr) {
  if (values) values->clear();
  for (const std::string_view field : fields) {
    float value = 0.0F;
    if (!ReadFiniteField(field, value)) return false;
    if (values) values->push_back(value);
  }
  return true;
}

bool IsWholeNumber(std::string_view field, std::int64_t expected) {
  float value = 0.0F;
  return ReadFiniteField(field, value) && value == static_cast<float>(expected);
}

// Row r (0-based) of a block of `width` vibrations: numbered "  r+1  v1 .. vw" or labelled
// "  x Cl    2  v1 .. vw" (axis, symbol, atom). The values are the last fields; false when
// the row is not row r.
bool ReadVectorRow(std::span<const std::string_view> fields, std::int32_t width, std::int32_t r,
                   std::vector<float>& values) {
  const auto n = fields.size();
  const auto w = static_cast<std::size_t>(width);
  if (n == w + 1) {
    if (!IsWholeNumber(fields[0], std::int64_t{r} + 1)) return false;
  } else if (n == w + 3) {
    const char axis[] = {'x', 'y', 'z'};
    if (fields[0].size() != 1 || fields[0][0] != axis[r % 3] ||
        !IsWholeNumber(fields[2], std::int64_t{r / 3} + 1))
      return false;
  } else {
    return false;
  }
  return AllNumbers(fields.subspan(n - w), &values);
}

struct Reading {
  ForceListing& listing;
  Dialogs& dialogs;
  VibrationData& data;
  std::string line;
  std::vector<std::string_view> fields;
  std::vector<float> values;
  // The listing ended inside a block of vibrations (set instead of a message).
  bool endedInside = false;
  // Only the complete vibrations before the listing's end were kept.
  bool cutShort = false;

  bool Fail(const std::string& text) {
    dialogs.Inform(text);
    return false;
  }
  bool EndedInside() {
    endedInside = true;
    return false;
  }
  bool Unreadable(std::string_view where) {
    return Fail(UnreadableLineText(where, listing.LineNumber(), line));
  }

  // The orientation table: number, symbol, x, y, z per atom, up to an empty line.
  bool Orientation() {
    if (!listing.Find(kMopac22OrientationMarker, line)) return Fail(kNoVibrationText);
    for (int i = 0; i < 3; ++i)  // an empty line, the column heading, an empty line
      if (!listing.Next(line)) return Fail(EndsInsideText(kOrientationWhere));
    VibrationTables& t = data.tables;
    while (listing.Next(line) && !TrimBlanks(line).empty()) {
      SplitFields(line, fields);
      if (fields.size() != 5 || !IsWholeNumber(fields[0], std::int64_t{data.VibAtomCount} + 1) ||
          !IsPrintedSymbol(fields[1]) || !AllNumbers(std::span(fields).subspan(2), &values))
        return Unreadable(kOrientationWhere);
      if (++data.VibAtomCount > kMaxVibrationAtoms) {
        std::int64_t atoms = data.VibAtomCount;
        while (listing.Next(line) && !TrimBlanks(line).empty()) ++atoms;
        return Fail(TooManyVibrationAtomsText(atoms));
      }
      data.symbols.emplace_back(fields[1]);  // as printed: "Cl", "Zn"
      data.EqAtomicNumber.push_back(AtomicNumberOf(fields[1]));
      t.EqX.push_back(values[0]);
      t.EqY.push_back(values[1]);
      t.EqZ.push_back(values[2]);
    }
    if (data.VibAtomCount == 0) return Fail(kNoVibrationText);
    t.AtomCount = data.VibAtomCount;
    return true;
  }

  // The lines between "Root No." and the rows of a block of `width` vibrations: the
  // symmetry labels, then the line of exactly `width` frequencies. A labelled line of one
  // value per vibration would sit among them and is passed over; the rows follow.
  bool BlockHeader(std::int32_t width) {
    const auto w = static_cast<std::size_t>(width);
    bool frequencies = false;
    for (;;) {
      if (!listing.NextFilled(line)) return EndedInside();
      SplitFields(line, fields);
      if (!frequencies) {
        if (fields.size() == w && AllNumbers(fields, &values)) {
          frequencies = true;
          data.tables.ModeFrequency.insert(data.tables.ModeFrequency.end(), values.begin(),
                                           values.end());
        }
        continue;
      }
      if (ReadVectorRow(fields, width, 0, values)) return true;  // the first row
      const bool labelledValues = fields.size() == w + 1 && !BeginsWith(line, kMopac22RootMarker) &&
                                  !StartsWithNumber(fields[0]) &&
                                  AllNumbers(std::span(fields).subspan(1));
      if (!labelledValues) return Unreadable(kNormalCoordinatesWhere);
    }
  }

  // One block; `line` holds its "Root No." line.
  bool Block() {
    const std::int32_t first = data.ModeCount;
    SplitFields(std::string_view(line).substr(kMopac22RootMarker.size()), fields);
    const auto width = static_cast<std::int32_t>(fields.size());
    bool numbered = width >= 1 && width <= kMopac22BlockWidth;
    for (std::int32_t k = 0; numbered && k < width; ++k)
      numbered = IsWholeNumber(fields[static_cast<std::size_t>(k)], std::int64_t{first} + k + 1);
    if (!numbered) return Unreadable(kNormalCoordinatesWhere);
    if (!BlockHeader(width)) return false;

    VibrationTables& t = data.tables;
    const std::int32_t rows = 3 * data.VibAtomCount;
    const auto rowCount = static_cast<std::size_t>(rows);
    // Each vibration's vector is rows long, its row r at (mode * atoms + atom) * 3 + axis.
    t.ModeVector.resize(static_cast<std::size_t>(first + width) * rowCount, 0.0F);
    for (std::int32_t r = 0; r < rows; ++r) {
      if (r > 0) {
        if (!listing.Next(line)) return EndedInside();
        SplitFields(line, fields);
        if (!ReadVectorRow(fields, width, r, values)) return Unreadable(kNormalCoordinatesWhere);
      }
      for (std::int32_t k = 0; k < width; ++k)
        t.ModeVector[static_cast<std::size_t>(first + k) * rowCount + static_cast<std::size_t>(r)] =
            values[static_cast<std::size_t>(k)];
    }
    data.ModeCount += width;
    return true;
  }

  bool NormalCoordinates() {
    if (!listing.Find(kMopac22NormalCoordinatesMarker, line))
      return Fail("This file ends before the normal coordinate analysis.");
    // Blocks follow one another; the section ends at the first other line, the heading of
    // the mass-weighted vectors.
    bool more = false;
    while ((more = listing.NextFilled(line)) && BeginsWith(line, kMopac22RootMarker))
      if (!Block()) {
        if (!endedInside) return false;
        break;
      }
    if (data.ModeCount == 0)
      return Fail(endedInside ? EndsInsideText(kNormalCoordinatesWhere) : kNoVibrationText);
    // A listing cut short (MOPAC stopped, a copy broke off) keeps its complete vibrations.
    cutShort = endedInside || (!more && data.ModeCount < 3 * data.VibAtomCount - 6);
    if (cutShort) KeepCompleteVibrations();
    return true;
  }

  void KeepCompleteVibrations() {
    VibrationTables& t = data.tables;
    const auto modes = static_cast<std::size_t>(data.ModeCount);
    t.ModeFrequency.resize(modes);
    t.ModeVector.resize(modes * 3 * static_cast<std::size_t>(data.VibAtomCount));
    t.ModeCount = data.ModeCount;
    dialogs.Inform("This file ends inside the normal coordinates; the " +
                   (data.ModeCount == 1
                        ? std::string("complete vibration before that has")
                        : IntegerText(data.ModeCount) + " complete vibrations before that have") +
                   " been read.\nCheck the file for errors and/or early termination.");
  }

  // Only the real vibrations are printed: 3N - 5 of a linear molecule, 3N - 6 of another.
  bool ModeCountRule() {
    const std::int32_t n = data.VibAtomCount;
    data.tables.ModeCount = data.ModeCount;
    if (data.ModeCount == 3 * n - 5) {
      data.linear = true;
      dialogs.Inform(LinearMoleculeText(n, data.ModeCount));
      return true;
    }
    if (data.ModeCount == 3 * n - 6) return true;
    return Fail("This file prints " + IntegerText(data.ModeCount) +
                " vibrations for a molecule of " + IntegerText(n) + " atoms, which has " +
                IntegerText(3 * n - 6) + " (or " + IntegerText(3 * n - 5) +
                " when it is linear); QUORVEL cannot read it.");
  }
};

}  // namespace

std::optional<VibrationData> ReadMopac22Vibrations(const std::string& path, Dialogs& dialogs) {
  LineReader reader;
  if (!OpenVibrationListing(reader, path, dialogs)) return std::nullopt;
  ForceListing listing(reader);
  VibrationData data;
  Reading reading{listing, dialogs, data, {}, {}, {}};
  if (!reading.Orientation() || !reading.NormalCoordinates()) return std::nullopt;
  if (!reading.cutShort && !reading.ModeCountRule()) return std::nullopt;
  return data;
}

}  // namespace quorvel
