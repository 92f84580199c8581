#include "mopac/VibrationReader.h"

#include <array>
#include <cmath>
#include <limits>

#include "model/ElementData.h"
#include "model/VibrationFrames.h"
#include "model/numbers.h"
#include "mopac/AuxRecords.h"
#include "mopac/AuxVibrations.h"
#include "mopac/FieldReader.h"
#include "mopac/Mopac22Vibrations.h"
#include "mopac/MopacDialect.h"
#include "mopac/MopacScan.h"
#include "mopac/MopacStopReason.h"
#include "mopac/MopacText.h"
#include "mopac/TransitionDipoles.h"
#include "platform/BusyPointer.h"
#include "platform/FileErrorText.h"
#include "platform/Files.h"

namespace quorvel {
using namespace mopac;
namespace {

constexpr std::int32_t kLastListedElement = 103;
constexpr std::string_view kForceOrientationMarker =
    "         ORIENTATION OF MOLECULE IN FORCE CALCULATION";
constexpr std::string_view kFirstDerivativesMarker = "    FIRST DERIVATIVES WILL";
constexpr std::string_view kLinearMarker = "    THE LAST 5 VIBRATIONS";
constexpr std::string_view kNonLinearMarker = "    THE LAST 6 VIBRATIONS";
constexpr std::string_view kOrientationMarker = "         ORIENTATION OF M";
constexpr std::string_view kNormalCoordinatesMarker = "           NORMAL COORDIN";

}  // namespace

bool OpenVibrationListing(LineReader& reader, const std::string& path, Dialogs& dialogs) {
  const FileError error = reader.Open(path);
  if (!error) return true;
  if (error.kind == FileErrorClass::NotFound)
    dialogs.Inform("File not found, try again.");
  else if (error.kind == FileErrorClass::BadName)
    dialogs.Inform("Bad file name, try again.");
  else
    dialogs.Inform(CannotReadText("file", path, error));
  return false;
}

namespace {

// A listing opened for one pass, with the message for a failed open.
bool OpenPass(LineReader& reader, const std::string& path, Dialogs& dialogs) {
  return OpenVibrationListing(reader, path, dialogs);
}

bool FindLine(LineReader& reader, std::string_view marker, std::string& line) {
  while (reader.ReadLine(line))
    if (BeginsWith(line, marker)) return true;
  return false;
}

bool SkipLines(LineReader& reader, int count) {
  std::string line;
  for (int i = 0; i < count; ++i)
    if (!reader.ReadLine(line)) return false;
  return true;
}

// The same through a field reader, which counts the lines for the messages.
bool FindLine(FieldReader& fields, std::string_view marker) {
  std::string line;
  while (fields.ReadLine(line))
    if (BeginsWith(line, marker)) return true;
  return false;
}

// Pass 1: the atoms of the orientation table, counted up to the first-derivatives line.
bool ReadAtomCount(const std::string& path, Dialogs& dialogs, VibrationData& data) {
  LineReader reader;
  if (!OpenPass(reader, path, dialogs)) return false;
  std::string line;
  if (!FindLine(reader, kForceOrientationMarker, line) || !SkipLines(reader, 3)) {
    dialogs.Inform(kNoVibrationText);
    return false;
  }
  std::int64_t count = 0;
  for (;;) {
    if (!reader.ReadLine(line)) {
      dialogs.Inform(kNoVibrationText);
      return false;
    }
    ++count;
    if (BeginsWith(line, kFirstDerivativesMarker)) break;
  }
  // The table of atoms is followed by two more lines before the first-derivatives line.
  const std::int64_t atoms = count - 3;
  if (atoms < 1) {
    dialogs.Inform(kNoVibrationText);
    return false;
  }
  if (atoms > kMaxVibrationAtoms) {
    dialogs.Inform(TooManyVibrationAtomsText(atoms));
    return false;
  }
  data.VibAtomCount = static_cast<std::int32_t>(atoms);
  return true;
}

// Pass 2: the number of vibrations, from the line naming the translation and rotation modes.
bool ReadModeCount(const std::string& path, Dialogs& dialogs, VibrationData& data) {
  LineReader reader;
  if (!OpenPass(reader, path, dialogs)) return false;
  const std::int32_t n = data.VibAtomCount;
  bool found = false;
  std::string line;
  while (reader.ReadLine(line)) {
    if (BeginsWith(line, kLinearMarker)) {
      found = true;
      data.linear = true;
      data.ModeCount = 3 * n - 5;
      dialogs.Inform(LinearMoleculeText(n, data.ModeCount));
    } else if (BeginsWith(line, kNonLinearMarker)) {
      found = true;
      data.linear = false;
      data.ModeCount = 3 * n - 6;
    }
  }
  if (!found) {
    dialogs.Inform(
        "This file does not say how many vibrations the molecule has: it has no line "
        "\"THE LAST 6 VIBRATIONS\" or \"THE LAST 5 VIBRATIONS\".");
    return false;
  }
  if (data.ModeCount < 1) {
    dialogs.Inform(kNoVibrationText);
    return false;
  }
  return true;
}

// A field that should have been a number: the end of the file or text.
void ReportBadField(FieldReader::Status status, const FieldReader& fields, std::string_view where,
                    Dialogs& dialogs) {
  if (status == FieldReader::Status::End)
    dialogs.Inform(EndsInsideText(where));
  else
    dialogs.Inform(UnreadableLineText(where, fields.LineNumber(), fields.CurrentLine()));
}

// Pass 3: the equilibrium geometry of the orientation table.
bool ReadEquilibrium(const std::string& path, Dialogs& dialogs, VibrationData& data) {
  LineReader reader;
  if (!OpenPass(reader, path, dialogs)) return false;
  FieldReader fields(reader);
  if (!FindLine(fields, kOrientationMarker) || !fields.SkipLines(3)) {
    dialogs.Inform("This file ends before the orientation of the molecule.");
    return false;
  }
  constexpr std::string_view kWhere = kOrientationWhere;
  const auto n = static_cast<std::size_t>(data.VibAtomCount);
  data.EqAtomicNumber.assign(n, 0);
  VibrationTables& t = data.tables;
  t.EqX.assign(n, 0.0F);
  t.EqY.assign(n, 0.0F);
  t.EqZ.assign(n, 0.0F);
  std::string label;
  for (std::size_t a = 0; a < n; ++a) {
    if (!fields.NextField(label)) {
      ReportBadField(FieldReader::Status::End, fields, kWhere, dialogs);
      return false;
    }
    std::array<float, 4> values{};  // atomic number, x, y, z
    for (float& value : values) {
      const FieldReader::Status status = fields.NextNumber(value);
      if (status != FieldReader::Status::Ok) {
        ReportBadField(status, fields, kWhere, dialogs);
        return false;
      }
    }
    data.EqAtomicNumber[a] = static_cast<std::int32_t>(BankersRound(values[0]));
    t.EqX[a] = values[1];
    t.EqY[a] = values[2];
    t.EqZ[a] = values[3];
  }
  return true;
}

// Pass 4: the normal coordinates, printed in blocks of six vibrations.
bool ReadNormalCoordinates(const std::string& path, Dialogs& dialogs, VibrationData& data) {
  LineReader reader;
  if (!OpenPass(reader, path, dialogs)) return false;
  FieldReader fields(reader);
  if (!FindLine(fields, kNormalCoordinatesMarker) || !fields.SkipLines(6)) {
    dialogs.Inform("This file ends before the normal coordinate analysis.");
    return false;
  }
  constexpr std::string_view kWhere = kNormalCoordinatesWhere;
  const std::int32_t atoms = data.VibAtomCount;
  const std::int32_t modes = data.ModeCount;
  VibrationTables& t = data.tables;
  t.AtomCount = atoms;
  t.ModeCount = modes;
  t.ModeFrequency.assign(static_cast<std::size_t>(modes), 0.0F);
  t.ModeVector.assign(static_cast<std::size_t>(modes) * static_cast<std::size_t>(atoms) * 3, 0.0F);

  std::string line;
  // A page break inside a block (molecules of 14 atoms or more) is not a number.
  fields.SetSkipPageBreaks(true);
  auto number = [&](float& value) {
    const FieldReader::Status status = fields.NextNumber(value);
    if (status == FieldReader::Status::Ok) return true;
    ReportBadField(status, fields, kWhere, dialogs);
    return false;
  };
  // Reads the frequencies and rows of `width` vibrations from `first`.
  auto readColumns = [&](std::int32_t first, std::int32_t width, bool wholeRows) {
    for (std::int32_t k = 0; k < width; ++k)
      if (!number(t.ModeFrequency[static_cast<std::size_t>(first + k)])) return false;
    fields.DiscardRestOfLine();
    if (!wholeRows && !fields.ReadLine(line)) {
      ReportBadField(FieldReader::Status::End, fields, kWhere, dialogs);
      return false;
    }
    std::string label;
    for (std::int32_t a = 0; a < atoms; ++a) {
      for (int c = 0; c < 3; ++c) {
        if (!fields.NextField(label)) {  // the row label
          ReportBadField(FieldReader::Status::End, fields, kWhere, dialogs);
          return false;
        }
        for (std::int32_t k = 0; k < width; ++k) {
          const std::size_t at =
              (static_cast<std::size_t>(first + k) * static_cast<std::size_t>(atoms) +
               static_cast<std::size_t>(a)) *
                  3 +
              static_cast<std::size_t>(c);
          if (!number(t.ModeVector[at])) return false;
        }
        if (!wholeRows) fields.DiscardRestOfLine();
      }
    }
    return true;
  };

  const std::int32_t blocks = modes / 6;
  for (std::int32_t b = 0; b < blocks; ++b) {
    if (!readColumns(6 * b, 6, true)) return false;
    // After a block: five lines up to the next frequencies, six after a page break.
    if (b + 1 < blocks || modes % 6 != 0) {
      const bool ok =
          fields.ReadLine(line) && fields.SkipLines(!line.empty() && line[0] == '1' ? 6 : 5);
      if (!ok) {
        ReportBadField(FieldReader::Status::End, fields, kWhere, dialogs);
        return false;
      }
    }
  }
  const std::int32_t rest = modes - 6 * blocks;
  if (rest > 0 && !readColumns(6 * blocks, rest, false)) return false;
  return true;
}

// The four passes over a MOPAC 6 or 7 listing.
std::optional<VibrationData> ReadMopac7Vibrations(const std::string& path, Dialogs& dialogs) {
  VibrationData data;
  if (!ReadAtomCount(path, dialogs, data) || !ReadModeCount(path, dialogs, data) ||
      !ReadEquilibrium(path, dialogs, data) || !ReadNormalCoordinates(path, dialogs, data))
    return std::nullopt;
  return data;
}

}  // namespace

std::optional<VibrationData> ReadVibrationFile(const std::string& path, Dialogs& dialogs) {
  // A FORCE run's .aux file carries the vibrations and their transition dipoles itself.
  if (HasExtension(path, ".aux")) {
    const FileContents aux = ReadWholeFile(path);
    if (aux.error) {
      LineReader reader;
      OpenVibrationListing(reader, path, dialogs);
      return std::nullopt;
    }
    std::optional<VibrationData> data = ReadAuxVibrations(aux.bytes, dialogs);
    if (data && !AnimationStaysFinite(*data, dialogs)) return std::nullopt;
    return data;
  }
  if (const std::string refusal = LongListingLineText(path); !refusal.empty()) {
    dialogs.Inform(refusal);
    return std::nullopt;
  }
  const ListingDialect dialect = DialectOfListing(path);
  if (dialect.dialect == MopacDialect::Unknown) {
    dialogs.Inform(UnknownDialectText(dialect));
    return std::nullopt;
  }
  // A listing MOPAC stopped with an error is refused with MOPAC's own reason quoted.
  StopReasonDialogs quoting(dialogs, MopacStopReason(path));
  std::optional<VibrationData> data = dialect.dialect == MopacDialect::Mopac22
                                          ? ReadMopac22Vibrations(path, quoting)
                                          : ReadMopac7Vibrations(path, quoting);
  if (data && !AnimationStaysFinite(*data, quoting)) data.reset();
  quoting.Release(!data);
  if (!data) return std::nullopt;
  if (data) data->charges = ListingCharges(path, data->VibAtomCount);
  return data;
}

std::vector<float> ListingCharges(const std::string& path, std::int32_t atoms) {
  LineReader reader;
  if (reader.Open(path) || atoms <= 0) return {};
  std::vector<float> last, table;
  std::vector<std::string_view> fields;
  std::string line;
  while (reader.ReadLine(line)) {
    if (!BeginsWith(line, kChargesMarker)) continue;
    // An empty line and the column heading, then a row per atom.
    if (!reader.ReadLine(line) || !reader.ReadLine(line)) break;
    table.clear();
    while (static_cast<std::int32_t>(table.size()) < atoms && reader.ReadLine(line)) {
      SplitFields(line, fields);
      float charge = 0.0F;
      const auto number = static_cast<double>(table.size() + 1);
      if (fields.size() < 3 || ReadLeadingNumber(fields[0]) != number ||
          !ReadFiniteField(fields[2], charge))
        break;
      table.push_back(charge);
    }
    if (static_cast<std::int32_t>(table.size()) == atoms) last = table;
  }
  return last;
}

std::string TooManyVibrationAtomsText(std::int64_t atoms) {
  return "This molecule has " + IntegerText(atoms) +
         " atoms; QUORVEL can read the vibrations of at most " + IntegerText(kMaxVibrationAtoms) +
         " atoms.";
}

std::string EndsInsideText(std::string_view where) {
  return "This file ends inside " + std::string(where) + ".";
}

std::string UnreadableLineText(std::string_view where, std::int64_t lineNumber,
                               std::string_view line) {
  return "This file has a line QUORVEL cannot read in " + std::string(where) + " (line " +
         IntegerText(lineNumber) + "):\n" + QuotedLine(TrimBlanks(line));
}

std::string LinearMoleculeText(std::int32_t atoms, std::int32_t modes) {
  if (modes == 1)
    return "This molecule is linear therefore has 3N-5 vibrations (in this case N = "
           "2 therefore there is only 1 vibrations)";
  return "This molecule is linear therefore has 3N-5 vibrations (in this case N = " +
         IntegerText(atoms) + " therefore there are " + IntegerText(modes) + " vibrations)";
}

bool AnimationStaysFinite(const VibrationData& data, Dialogs& dialogs) {
  const VibrationTables& t = data.tables;
  constexpr double kLargest = std::numeric_limits<float>::max();
  // A frame is the equilibrium plus the vector times sin t, |sin t| <= 1: it stays finite
  // while |equilibrium| + |vector| does.
  const auto fits = [&](float eq, float v) {
    return std::isfinite(eq) && std::isfinite(v) &&
           std::fabs(static_cast<double>(eq)) + std::fabs(static_cast<double>(v)) <= kLargest;
  };
  for (std::int32_t m = 0; m < t.ModeCount; ++m) {
    std::int32_t atom = -1;
    if (!std::isfinite(t.ModeFrequency[static_cast<std::size_t>(m)])) atom = 0;
    for (std::int32_t a = 0; atom < 0 && a < t.AtomCount; ++a) {
      const auto i = static_cast<std::size_t>(a);
      if (!fits(t.EqX[i], t.Vector(m, a, 0)) || !fits(t.EqY[i], t.Vector(m, a, 1)) ||
          !fits(t.EqZ[i], t.Vector(m, a, 2)))
        atom = a;
    }
    if (atom >= 0) {
      dialogs.Inform("This file holds numbers too large to animate (vibration " +
                     IntegerText(std::int64_t{m} + 1) + ", atom " +
                     IntegerText(std::int64_t{atom} + 1) +
                     "): its frames would be infinite.\nCheck the file for errors.");
      return false;
    }
  }
  return true;
}

std::string AtomicSymbol(std::int32_t atomicNumber) {
  // MOPAC 6 and 7 number the elements up to lawrencium; lithium and beryllium are written in
  // capitals in the frames.
  if (atomicNumber < 1 || atomicNumber > kLastListedElement) return "X";
  if (atomicNumber == 3) return "LI";
  if (atomicNumber == 4) return "BE";
  return ElementByNumber(atomicNumber).symbol;
}

std::int32_t AtomicNumberOf(std::string_view symbol) { return AtomicNumberOfSymbol(symbol); }

std::string VibrationListItem(std::int32_t mode, float frequency) {
  std::string plain = GeneralNumber(frequency);
  if (!plain.empty() && plain.front() == ' ') plain.erase(0, 1);  // no blank for the sign
  return IntegerText(std::int64_t{mode} + 1) + " : Freq.= " + plain + " (1/cm)";
}

std::vector<std::string> VibrationListItems(const VibrationTables& tables) {
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(tables.ModeCount));
  for (std::int32_t m = 0; m < tables.ModeCount; ++m)
    items.push_back(VibrationListItem(m, tables.ModeFrequency[static_cast<std::size_t>(m)]));
  return items;
}

std::string VibrationAnimationText(const VibrationData& data, std::int32_t mode) {
  const VibrationTables& t = data.tables;
  const std::int32_t atoms = data.VibAtomCount;
  const std::string countLine = PrintNumber(static_cast<double>(atoms)) + "\r\n";
  const std::string titleLine =
      VibrationTitle(t.ModeFrequency[static_cast<std::size_t>(mode)]) + "\r\n";
  std::string text;
  for (const double phase : VibrationPhases()) {
    text += countLine;
    text += titleLine;
    for (std::int32_t a = 0; a < atoms; ++a) {
      const auto i = static_cast<std::size_t>(a);
      const auto [x, y, z] = VibrationFramePosition(t, mode, a, phase);
      PrintZoneLine row;
      row.Append(data.symbols.empty() ? AtomicSymbol(data.EqAtomicNumber[i]) : data.symbols[i])
          .NextZone()
          .Append(PrintNumber(x))
          .NextZone()
          .Append(PrintNumber(y))
          .NextZone()
          .Append(PrintNumber(z));
      // The print form ends in a blank, so the charge stands apart from z.
      if (!data.charges.empty()) row.NextZone().Append(PrintNumber(data.charges[i]));
      text += row.Line();
    }
  }
  return text;
}

bool WriteVibrationAnimation(const VibrationData& data, std::int32_t mode, const std::string& path,
                             Dialogs& dialogs) {
  const FileError error = ReplaceFileAtomically(path, VibrationAnimationText(data, mode));
  if (!error) return true;
  dialogs.Inform(CannotWriteText("animation file", path, error));
  return false;
}

std::optional<VibrationListing> RunVibrationReader(const std::string& chosenFile, AppState& app,
                                                   Ui& ui, const std::string& outputPath) {
  if (chosenFile.empty()) return std::nullopt;
  BusyPointer busy(ui.busy);
  std::optional<VibrationData> data = ReadVibrationFile(chosenFile, ui.dialogs);
  // The tables of the last file read stay until a new file has been read in full.
  if (!data) return std::nullopt;
  if (!WriteVibrationAnimation(*data, 0, outputPath, ui.dialogs)) return std::nullopt;
  TakeTransitionDipoles(chosenFile, data->tables, ui.dialogs);
  VibrationListing listing;
  listing.items = VibrationListItems(data->tables);
  listing.shownItem = listing.items.front();
  app.vib = std::move(data->tables);
  app.model.FirstStepBondsOnly = true;
  app.CurrentFile = outputPath;
  app.madeFrom = {outputPath, chosenFile};
  return listing;
}

}  // namespace quorvel
