#include "mopac/MopacScan.h"

#include <algorithm>
#include <cmath>

#include "model/numbers.h"
#include "mopac/MopacText.h"
#include "platform/FileErrorText.h"

namespace quorvel {
using namespace mopac;
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string ErrorOccurred(int number) { return "Error " + IntegerText(number) + " has occurred"; }

bool AskExclamation(Dialogs& dialogs, const std::string& text, Answer defaultButton,
                    const std::string& title = {}) {
  return dialogs.Message({text, title, MessageButtons::YesNo, MessageIcon::Exclamation,
                          defaultButton}) == Answer::Yes;
}

const char* const kNoPointsText =
    "Input file does not contain points on a reaction path. Choose another file.";

}  // namespace

CheckResult ReportInputFileError(const std::string& inputPath, const FileError& error,
                                 Dialogs& dialogs) {
  switch (error.kind) {
    case FileErrorClass::None:
      return CheckResult::Go;
    case FileErrorClass::BadName:
      dialogs.Inform("Bad input file name, try again");
      return CheckResult::Stop;
    case FileErrorClass::NotFound:
      dialogs.Inform("Input file not found, try again");
      return CheckResult::Stop;
    case FileErrorClass::NotAFile:
      dialogs.Inform(CannotReadText("input file", inputPath, error) + " Choose another file.");
      return CheckResult::Stop;
    case FileErrorClass::WriteProtected:
    case FileErrorClass::Other:
      break;
  }
  dialogs.Inform(ErrorOccurred(error.number));
  return CheckResult::EndProgram;
}

CheckResult CheckOutputFile(const std::string& outputPath, Dialogs& dialogs) {
  const FileError error = ProbeReadable(outputPath);
  switch (error.kind) {
    case FileErrorClass::None:
      // No is the default button: a slip of the Enter key keeps the old file.
      return AskExclamation(dialogs, "Output file already exists. Do you wish to overwrite it",
                            Answer::No, "Overwrite File")
                 ? CheckResult::Go
                 : CheckResult::Stop;
    case FileErrorClass::NotFound:
      return CheckResult::Go;
    case FileErrorClass::BadName:
      dialogs.Inform("Bad input file name, try again");
      return CheckResult::Stop;
    case FileErrorClass::NotAFile:
      dialogs.Inform(CannotWriteText("output file", outputPath, error) + " Choose another name.");
      return CheckResult::Stop;
    case FileErrorClass::WriteProtected:
    case FileErrorClass::Other:
      break;
  }
  dialogs.Inform(ErrorOccurred(error.number));
  return CheckResult::EndProgram;
}

CheckResult CheckInputFile(const std::string& inputPath, Dialogs& dialogs) {
  return ReportInputFileError(inputPath, ProbeReadable(inputPath), dialogs);
}

CheckResult CheckMopacListing(const std::string& inputPath, Dialogs& dialogs,
                              ListingDialect* dialect) {
  LineReader reader;
  if (const FileError error = reader.Open(inputPath))
    return ReportInputFileError(inputPath, error, dialogs);
  if (const std::string refusal = LongListingLineText(inputPath); !refusal.empty()) {
    dialogs.Inform(refusal);
    return CheckResult::Stop;
  }
  // A file of fewer lines reads as empty lines there.
  std::vector<std::string> banner(kSiteBannerLines);
  for (std::string& line : banner)
    if (!reader.ReadLine(line)) break;
  const std::string &first = banner[0], &second = banner[1], &third = banner[2];
  if (!(BeginsWith(first, kBannerMarker) && BeginsWith(second, kBannerMarkerLine2) &&
        BeginsWith(third, kBannerMarker))) {
    if (!AskExclamation(dialogs,
                        "The first few lines of the input file do not have the usual mopac "
                        "banner. Are you sure the file is a MOPAC output file?",
                        Answer::No))
      return CheckResult::Stop;
  }
  const ListingDialect found = DialectOfBanner(banner);
  if (found.dialect == MopacDialect::Unknown) {
    dialogs.Inform(UnknownDialectText(found));
    return CheckResult::Stop;
  }
  if (dialect) *dialect = found;
  if (BeginsWith(second, kDevelopmentMarker)) {
    if (!AskExclamation(dialogs,
                        "You have used a version of MOPAC which is not meant for production "
                        "work! Continue?",
                        Answer::Yes))
      return CheckResult::Stop;
  }
  // A listing cut short may end within the lines read for its banner.
  bool done = std::any_of(banner.begin(), banner.end(),
                          [](const std::string& l) { return BeginsWith(l, kDoneMarker); });
  std::string line;
  while (!done && reader.ReadLine(line)) done = BeginsWith(line, kDoneMarker);
  reader.Close();
  if (!done) {
    const std::string text =
        "The final line of the file does not contain the text \n"
        "' == MOPAC DONE ==' this could be due to the input file being incomplete.\n"
        "A possible cause is that MOPAC crashed or terminated early.\n"
        "\n"
        "Do you wish to try and continue (Be warned that QUORVEL may crash during the read if "
        "essential data is not present. \n"
        "\n"
        "Continue?";
    if (!AskExclamation(dialogs, text, Answer::Yes)) return CheckResult::Stop;
  }
  return CheckResult::Go;
}

bool IsPointsTableLine(std::string_view line) {
  if (!BeginsWith(line, "  ")) return false;
  const std::string_view rest = TextFrom(line, 10);
  bool anyField = false;
  std::size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && IsBlank(rest[i])) ++i;
    if (i >= rest.size()) break;
    const std::size_t start = i;
    while (i < rest.size() && !IsBlank(rest[i])) ++i;
    // Fields 8 wide may touch ("-1000.00-1100.00"), so a field need only start with a number.
    if (!StartsWithNumber(rest.substr(start, i - start))) return false;
    anyField = true;
  }
  return anyField;
}

std::int32_t CountReactionPoints(LineReader& reader, Dialogs& dialogs) {
  std::string line;
  for (;;) {
    if (!reader.ReadLine(line)) {
      dialogs.Inform(kNoPointsText);
      return 0;
    }
    if (BeginsWith(line, kPointsMarker)) break;
  }
  std::int64_t total = 0;
  std::int32_t tableLines = 0;
  while (reader.ReadLine(line) && IsPointsTableLine(line)) {
    if (++tableLines > kMaxTableLines) {
      dialogs.Inform("The table of points on the reaction path in this file has more than " +
                     IntegerText(kMaxTableLines) + " lines; QUORVEL can read at most " +
                     IntegerText(kMaxTableLines) + ".\nChoose another file.");
      return 0;
    }
    // The running total is rounded after each line, halves to the even neighbour.
    total =
        BankersRound(static_cast<double>(total) + (static_cast<double>(line.size()) - 10.0) / 8.0);
  }
  if (total <= 0) {
    dialogs.Inform(kNoPointsText);
    return 0;
  }
  if (total > kMaxPathPoints) {
    dialogs.Inform("Input file has " + IntegerText(total) +
                   " points on the reaction path; QUORVEL can convert at most " +
                   IntegerText(kMaxPathPoints) + ".\nChoose another file.");
    return 0;
  }
  return static_cast<std::int32_t>(total);
}

std::int32_t CountGeometryAtoms(LineReader& reader, Dialogs& dialogs,
                                const GeometryLayout& layout) {
  std::string line;
  bool found = false;
  while (!found && reader.ReadLine(line)) found = BeginsWith(line, layout.heading);
  for (int i = 0; found && i < layout.linesAfterHeading; ++i) found = reader.ReadLine(line);
  if (!found) {
    dialogs.Inform(
        std::string("Input file does not contain the input geometry (the table headed ") +
        layout.headingName + ").\nChoose another file.");
    return 0;
  }
  std::int32_t count = 0;
  while (reader.ReadLine(line) && !line.empty()) {
    if (layout.isDummy(line)) continue;
    if (++count > kMaxPathAtoms) {
      dialogs.Inform("Input file has more than " + IntegerText(kMaxPathAtoms) +
                     " atoms; QUORVEL can convert at most " + IntegerText(kMaxPathAtoms) +
                     ".\nChoose another file.");
      return 0;
    }
  }
  if (count == 0)
    dialogs.Inform("The input geometry of this file holds no atoms.\nChoose another file.");
  return count;
}

std::int32_t ReadGeometryAtomCount(LineReader& reader, Dialogs& dialogs) {
  // A dummy atom names XX in the first 18 characters of its line.
  static constexpr GeometryLayout kLayout{
      kAtomHeadingMarker, 3, "ATOM",
      [](std::string_view row) { return row.substr(0, 18).find("XX") != std::string_view::npos; }};
  return CountGeometryAtoms(reader, dialogs, kLayout);
}

PointScan ReadReactionPoints(
    LineReader& reader, std::int32_t pointCount, std::int32_t atomCount,
    const std::function<void(std::int32_t, const ReactionPoint&)>& onPoint) {
  ReactionPoint point;
  std::string line;
  auto findLine = [&](std::string_view marker) {
    while (reader.ReadLine(line))
      if (BeginsWith(line, marker)) return true;
    return false;
  };
  auto skipLines = [&](int n) {
    for (int i = 0; i < n; ++i)
      if (!reader.ReadLine(line)) return false;
    return true;
  };
  for (std::int32_t p = 0; p < pointCount; ++p) {
    if (!findLine(kHeatMarker)) return {PointFault::NoHeatLine, p, 0};
    point.HeatLine = line;

    if (!findLine(kChargesMarker)) return {PointFault::NoCharges, p, 0};
    if (!skipLines(2)) return {PointFault::ChargesCut, p, 0};
    point.Charges.assign(static_cast<std::size_t>(atomCount), 0.0F);
    for (std::int32_t a = 0; a < atomCount; ++a) {
      if (!reader.ReadLine(line)) return {PointFault::ChargesCut, p, a};
      // The charge is the 15 characters from position (length - 30), counting from 1.
      if (line.size() < 31) return {PointFault::ShortChargeLine, p, a};
      const float charge = ReadLeadingFloat(std::string_view(line).substr(line.size() - 31, 15));
      if (!std::isfinite(charge)) return {PointFault::BadCharge, p, a};
      point.Charges[static_cast<std::size_t>(a)] = charge;
    }

    if (!findLine(kCoordinatesMarker)) return {PointFault::NoCoordinates, p, 0};
    if (!skipLines(3)) return {PointFault::CoordinatesCut, p, 0};
    point.CoordText.assign(static_cast<std::size_t>(atomCount), std::string());
    for (std::int32_t a = 0; a < atomCount; ++a) {
      if (!reader.ReadLine(line)) return {PointFault::CoordinatesCut, p, a};
      std::string text = TrimBlanks(TextFrom(line, 10));
      // An empty line here means the listing holds fewer atoms than the geometry.
      if (text.empty()) return {PointFault::CoordinatesCut, p, a};
      point.CoordText[static_cast<std::size_t>(a)] = std::move(text);
    }
    onPoint(p, point);
  }
  return {};
}

std::string AllPointsTitle(std::string_view heatLine) {
  std::string_view first = heatLine.substr(0, std::min<std::size_t>(heatLine.size(), 57));
  if (first.size() > 47) first = first.substr(first.size() - 47);
  return TrimBlanks(first);
}

std::string ExtractedTitle(std::string_view heatLine) { return TrimBlanks(TextFrom(heatLine, 10)); }

float HeatOfFormation(std::string_view heatLine) {
  return ReadLeadingFloat(TextFrom(heatLine, 35).substr(0, 18));
}

std::string PointStepText(std::int32_t atomCount, std::string_view title,
                          const ReactionPoint& point) {
  std::string text = IntegerText(atomCount) + "\r\n";
  text.append(title).append("\r\n");
  for (std::int32_t a = 0; a < atomCount; ++a) {
    const auto i = static_cast<std::size_t>(a);
    // The blank keeps a negative charge apart from a text that ends on a zone's edge.
    text += PrintZoneLine()
                .Append(point.CoordText[i])
                .Append(" ")
                .NextZone()
                .Append(PrintNumber(point.Charges[i]))
                .Line();
  }
  return text;
}

}  // namespace quorvel
