/*
 * Turns MOPAC listings, archives and decks into XYZ text for the viewer, or into a refusal that
 * says why there is nothing to show. A listing is tried in a fixed order: a stepped path or grid,
 * then a reaction path, then the last geometry and heat of each job. Archives and decks give one
 * structure, built from geometry rows by CartesianGeometry. Except for reaction paths, which are
 * read again from the file on disk, the readers split the text into line views, collect
 * TitledStructure steps and hand them to StructuresAsXyz.
 */
#include "mopac/ListingStructures.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "model/numbers.h"
#include "mopac/Mopac22Path.h"
#include "mopac/MopacDialect.h"
#include "mopac/MopacScan.h"
#include "mopac/MopacText.h"
#include "mopac/SteppedPath.h"
#include "platform/FileErrorText.h"
#include "platform/Files.h"

namespace quorvel {
using namespace mopac;

namespace {

using Outcome = StructureText::Outcome;

// The message takes the place that the XYZ text has in a success, and the note stays empty, so
// callers must look at the outcome first.
StructureText Refused(std::string message) { return {Outcome::Refused, std::move(message), {}}; }

// Keeps the first message of a reader that reports through Dialogs, answering nothing.
class FirstMessage final : public Dialogs {
 public:
  // Answering with the default button lets the reader go on without a window; only the first
  // message is kept, for use as the refusal text.
  Answer Message(const MessageRequest& request) override {
    if (text.empty()) text = request.text;
    return request.defaultButton;
  }
  std::string Prompt(const std::string&, const std::string&, const std::string&) override {
    return {};
  }
  std::string text;
};

std::string Fixed(double value) { return FormatPattern(value, "0.000000"); }

// A coordinate row of either block: "  1   C   0.0 0.0 0.0", the atom's number first.
bool ReadCoordinateRow(std::string_view line, CartesianAtom& atom) {
  // Exactly five fields are asked for, so headings, blank lines and rows with extra columns end or
  // delay a block. `atom` is written only when the whole row is good.
  std::vector<std::string_view> fields;
  SplitFields(line, fields);
  if (fields.size() != 5 || !std::isdigit(static_cast<unsigned char>(fields[0][0]))) return false;
  double xyz[3];
  for (std::size_t k = 0; k < 3; ++k) {
    std::size_t used = 0;
    xyz[k] = ReadLeadingNumber(fields[k + 2], &used);
    // The number must use up its whole field: "1.5x" is refused instead of being read as 1.5.
    if (used != fields[k + 2].size() || !std::isfinite(xyz[k])) return false;
  }
  atom = {std::string(fields[1]), xyz[0], xyz[1], xyz[2]};
  return true;
}

// The rows of the coordinate block whose heading is line `at`: today's block starts its rows
// after one empty line, the older one after its column heading and an empty line.
std::vector<CartesianAtom> CoordinateBlock(const std::vector<std::string_view>& lines,
                                           std::size_t at) {
  std::vector<CartesianAtom> atoms;
  std::size_t i = at + 1;
  // At most the four lines after the heading are passed over in search of the first row, so a
  // heading without rows does not pick up a table far below it.
  const std::size_t stop = std::min(lines.size(), at + 5);
  CartesianAtom atom;
  while (i < stop && !ReadCoordinateRow(lines[i], atom)) ++i;
  // Starts on the row where the search stopped, which has not been stored yet. Dummy atoms are
  // left out but do not end the block; the first line that is no row does.
  for (; i < lines.size() && ReadCoordinateRow(lines[i], atom); ++i)
    if (!IsDummySymbol(atom.symbol)) atoms.push_back(atom);
  return atoms;
}

bool IsCoordinateHeading(std::string_view line) {
  // Indented 10 blanks (the input geometry, and MOPAC 6/7's every block) or 29 (today's).
  return BeginsWith(line, "          ") && TrimBlanks(line) == "CARTESIAN COORDINATES";
}

bool IsJobHeading(std::string_view line) {
  // The size test asks for at least two characters before the 19 of the phrase, so "PM7
  // CALCULATION RESULTS" passes and the bare phrase does not.
  const std::string text = TrimBlanks(line);
  return BeginsWith(line, "  ") && text.size() > 20 &&
         text.compare(text.size() - 19, 19, "CALCULATION RESULTS") == 0;
}

// "FINAL HEAT OF FORMATION =  -84.51541 KCAL/MOL = ...": the number as printed.
std::string HeatText(std::string_view heatLine) {
  // The heat stays text, which keeps the digits MOPAC printed. A line without "=" or with nothing
  // after it gives an empty string, which callers treat as no heat.
  const std::size_t equals = heatLine.find('=');
  if (equals == std::string_view::npos) return {};
  std::vector<std::string_view> fields;
  SplitFields(heatLine.substr(equals + 1), fields);
  return fields.empty() ? std::string() : std::string(fields[0]);
}

std::string HeatTitle(const std::string& heat) {
  return "HEAT OF FORMATION = " + heat + " KCAL/MOL";
}

// Compares symbols in order and ignores coordinates, so the same atoms listed in another order
// count as another molecule.
bool SameMolecule(const std::vector<CartesianAtom>& a, const std::vector<CartesianAtom>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](const CartesianAtom& x, const CartesianAtom& y) {
                                              return x.symbol == y.symbol;
                                            });
}

// {2, 3, 5} gives "2, 3 and 5", {2, 3} gives "2 and 3" and a single number stands alone.
std::string NumberList(const std::vector<int>& numbers) {
  std::string out;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) out += i + 1 == numbers.size() ? " and " : ", ";
    out += IntegerText(numbers[i]);
  }
  return out;
}

// The points of a reaction path as the converter reads them, charges included.
StructureText ReactionPathText(const std::string& path, MopacDialect dialect) {
  // The counting functions return 0 on failure and report through Dialogs; what they said first
  // becomes the refusal.
  FirstMessage said;
  LineReader reader;
  if (const FileError error = reader.Open(path))
    return Refused(CannotReadText("file", path, error));
  // The steps share one reader and depend on each other's results: the point count and the atom
  // count are both passed to the point scan.
  const std::int32_t pointCount = CountReactionPoints(reader, said);
  if (pointCount == 0) return Refused(said.text);
  const bool today = dialect == MopacDialect::Mopac22;
  const std::int32_t atoms =
      today ? ReadMopac22GeometryAtomCount(reader, said) : ReadGeometryAtomCount(reader, said);
  if (atoms == 0) return Refused(said.text);
  std::string text;
  std::int32_t read = 0;
  // Called by the scan for each point it delivers, so `text` and `read` hold what was gathered
  // before any fault.
  auto onPoint = [&](std::int32_t, const ReactionPoint& p) {
    text += PointStepText(atoms, AllPointsTitle(p.HeatLine), p);
    ++read;
  };
  const PointScan scan = today ? ReadMopac22ReactionPoints(reader, pointCount, atoms, onPoint)
                               : ReadReactionPoints(reader, pointCount, atoms, onPoint);
  if (read == 0)
    return Refused(
        "This listing's reaction path holds no complete point: it has no heat of "
        "formation, Cartesian coordinates and charges of point 1.");
  std::string note;
  // A fault after at least one point is no refusal: with 12 points counted and 7 delivered, the 7
  // are shown and the note says so.
  if (scan.fault != PointFault::None)
    note = "Only the first " + IntegerText(read) + " of the " + IntegerText(pointCount) +
           " points of this reaction path are complete in the listing; they are shown.";
  return {Outcome::Steps, std::move(text), std::move(note)};
}

StructureText SteppedPathText(const SteppedPath& path) {
  if (!path.problem.empty())
    return Refused("This listing's stepped path cannot be read: " + path.problem + ".");
  return {Outcome::Steps, StructuresAsXyz(SteppedPathSteps(path)), {}};
}

}  // namespace

std::vector<std::string_view> SplitListingLines(std::string_view text) {
  std::vector<std::string_view> lines;
  // Guesses 40 bytes a line to save reallocations; a wrong guess does not change the result.
  lines.reserve(text.size() / 40);
  LineSplitter splitter(text);
  std::string_view line;
  while (splitter.Next(line)) lines.push_back(line);
  return lines;
}

std::vector<TitledStructure> SteppedPathSteps(const SteppedPath& path) {
  std::vector<TitledStructure> steps;
  for (const SteppedPoint& p : path.points) {
    std::string title;
    // Each name is cut at its first blank, or kept whole if it has none. The names and each
    // point's values must hold at least path.variables entries.
    for (int v = 0; v < path.variables; ++v)
      title += path.names[v].substr(0, path.names[v].find(' ')) + " = " +
               FormatPattern(p.values[v], "0.00000") + "  ";
    steps.push_back({title + HeatTitle(FormatPattern(p.heat, "0.000000")), p.atoms});
  }
  return steps;
}

// A step without atoms still writes its count of 0 and its title; no steps at all give an empty
// text.
std::string StructuresAsXyz(const std::vector<TitledStructure>& steps, std::string_view lineEnd) {
  std::string text;
  for (const TitledStructure& s : steps) {
    text += IntegerText(static_cast<std::int64_t>(s.atoms.size()));
    text += lineEnd;
    text += s.title;
    text += lineEnd;
    for (const CartesianAtom& a : s.atoms) {
      text += a.symbol;
      for (const double v : {a.x, a.y, a.z}) {
        text += "  ";
        text += Fixed(v);
      }
      text += lineEnd;
    }
  }
  return text;
}

bool LooksLikeListing(std::string_view text) {
  LineSplitter splitter(text);
  std::string_view line;
  // The word MOPAC counts only within the banner lines, while a job heading may stand anywhere in
  // the first 40. Failing both, the whole text is searched for the closing marker.
  for (int n = 0; n < 40 && splitter.Next(line); ++n) {
    if (n < kSiteBannerLines && line.find("MOPAC") != std::string_view::npos) return true;
    if (IsJobHeading(line)) return true;
  }
  return text.find(kDoneMarker) != std::string_view::npos;
}

StructureText ReadListingStructures(const std::string& path, std::string_view text) {
  const std::vector<std::string_view> lines = SplitListingLines(text);
  std::vector<std::string> banner;
  for (std::size_t i = 0; i < lines.size() && i < static_cast<std::size_t>(kSiteBannerLines); ++i)
    banner.emplace_back(lines[i]);
  const ListingDialect dialect = DialectOfBanner(banner);
  if (dialect.dialect == MopacDialect::Unknown) return Refused(UnknownDialectText(dialect));

  const SteppedPath stepped = ReadSteppedPath(lines);
  // Having variables is enough to settle the choice: a stepped path with a problem is refused, and
  // does not fall back to the geometries of the jobs.
  if (stepped.variables > 0) return SteppedPathText(stepped);
  for (const std::string_view line : lines)
    if (BeginsWith(line, kPointsMarker)) return ReactionPathText(path, dialect.dialect);

  // The final geometry and heat of every job.
  struct Job {
    std::vector<CartesianAtom> atoms;
    std::string heat;
  };
  std::vector<Job> jobs;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    // The first line opens a job even when it is no heading, so that whatever precedes the first
    // heading has a place to go and jobs.back() is valid below.
    if (IsJobHeading(line) || jobs.empty()) {
      jobs.emplace_back();
      if (IsJobHeading(line)) continue;
    }
    if (BeginsWith(line, kHeatMarker)) {
      // Each later heat line overwrites the one before, which leaves the job's last.
      jobs.back().heat = HeatText(line);
    } else if (IsCoordinateHeading(line)) {
      std::vector<CartesianAtom> atoms = CoordinateBlock(lines, i);
      // A heading with no readable rows under it leaves the job's earlier geometry in place.
      if (!atoms.empty()) jobs.back().atoms = std::move(atoms);
    }
  }
  // A part before the first heading that holds nothing is the banner.
  if (!jobs.empty() && jobs.front().atoms.empty() && jobs.front().heat.empty() && jobs.size() > 1)
    jobs.erase(jobs.begin());

  std::vector<TitledStructure> steps;
  std::vector<int> otherMolecule;
  // Points into `jobs`, which must not grow or shrink while the loop runs.
  const Job* first = nullptr;
  // Job numbers are positions in the list once an empty leading part is dropped. A job without
  // geometry is skipped but keeps its number, so the titles can run "Job 1", "Job 3".
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    const Job& job = jobs[j];
    if (job.atoms.empty()) continue;
    // The comparison is with the first job that has atoms, not with the job just before.
    if (first && !SameMolecule(first->atoms, job.atoms)) {
      otherMolecule.push_back(static_cast<int>(j) + 1);
      continue;
    }
    if (!first) first = &job;
    std::string title =
        jobs.size() > 1 ? "Job " + IntegerText(static_cast<std::int64_t>(j) + 1) + "  " : "";
    title += job.heat.empty() ? "no heat of formation printed" : HeatTitle(job.heat);
    steps.push_back({std::move(title), job.atoms});
  }
  if (steps.empty())
    return Refused(
        "This MOPAC listing holds no geometry to show: MOPAC printed no CARTESIAN "
        "COORDINATES block in it.");
  std::string note;
  if (!otherMolecule.empty())
    note = std::string(otherMolecule.size() == 1 ? "Job " : "Jobs ") + NumberList(otherMolecule) +
           " of this listing " + (otherMolecule.size() == 1 ? "holds" : "hold") +
           " another molecule than the first job's and " +
           (otherMolecule.size() == 1 ? "is" : "are") + " not shown.";
  return {Outcome::Steps, StructuresAsXyz(steps), std::move(note)};
}

StructureText ReadArchiveStructure(std::string_view text) {
  const std::vector<std::string_view> lines = SplitListingLines(text);
  std::string heat;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string trimmed = TrimBlanks(lines[i]);
    // Keeps the first heat found. It must stand above the geometry heading, because the function
    // returns from there.
    if (trimmed.rfind("HEAT OF FORMATION", 0) == 0 && heat.empty()) heat = HeatText(lines[i]);
    if (trimmed != "FINAL GEOMETRY OBTAINED") continue;
    std::vector<GeometryRow> rows;
    GeometryRow row;
    std::size_t r = i + 1;
    // Looks for the first geometry row in the seven lines after the heading; the loop below reads
    // that row again in order to store it.
    for (const std::size_t stop = std::min(lines.size(), i + 8); r < stop; ++r)
      if (ReadGeometryRow(lines[r], row)) break;
    for (; r < lines.size() && ReadGeometryRow(lines[r], row); ++r) rows.push_back(row);
    std::string problem;
    std::vector<CartesianAtom> atoms = CartesianGeometry(rows, problem);
    if (!problem.empty())
      return Refused("This archive's final geometry cannot be built: " + problem + ".");
    // An empty geometry ends the search without looking for another heading, and the checks below
    // choose the message.
    if (atoms.empty()) break;
    return {Outcome::Steps,
            StructuresAsXyz({{heat.empty() ? "FINAL GEOMETRY OBTAINED" : HeatTitle(heat), atoms}}),
            {}};
  }
  // Reached only when no geometry was found, so a path or grid archive that does hold one is shown
  // normally.
  for (const std::string_view line : lines) {
    const std::string trimmed = TrimBlanks(line);
    if (trimmed == "ARCHIVE FILE FOR PATH CALCULATION" ||
        trimmed == "ARCHIVE FILE FOR GRID CALCULATION")
      return Refused("This archive of a " +
                     std::string(trimmed.find("GRID") != std::string::npos ? "grid" : "path") +
                     " holds only the heats of its points, no geometry; open the listing "
                     "(.out) to see its points.");
  }
  return Refused(
      "This archive holds no geometry: it has no FINAL GEOMETRY OBTAINED block with "
      "atoms under it.");
}

StructureText ReadDeckStructure(std::string_view text) {
  const std::vector<std::string_view> lines = SplitListingLines(text);
  std::size_t i = 0;
  while (i < lines.size() && BeginsWith(lines[i], "*")) ++i;  // comment lines
  // The keyword line; "&" on it makes the next line keywords and leaves one title line,
  // "+" makes the next line keywords too.
  std::size_t keywordLines = 1, titleLines = 2;
  // The signs count only as fields of their own, set off by blanks. The loop stops at the first
  // line without one and looks at three lines at most.
  for (std::size_t k = i; k < lines.size() && k < i + 3; ++k) {
    std::vector<std::string_view> fields;
    SplitFields(lines[k], fields);
    const bool plus = std::find(fields.begin(), fields.end(), "+") != fields.end();
    const bool ampersand = std::find(fields.begin(), fields.end(), "&") != fields.end();
    if (!plus && !ampersand) break;
    ++keywordLines;
    if (ampersand) titleLines = 1;
  }
  // With i = 0, a plain deck has 1 + 2 lines before its atoms and one "&" gives 2 + 1, so both
  // start at line index 3; one "+" gives 2 + 2 and index 4.
  const std::size_t first = i + keywordLines + titleLines;
  std::vector<GeometryRow> rows;
  GeometryRow row;
  // There is no search here: the row at `first` must already be an atom line, and the first line
  // that is none ends the geometry, which leaves out any later jobs.
  for (std::size_t r = first; r < lines.size() && ReadGeometryRow(lines[r], row); ++r)
    rows.push_back(row);
  if (rows.empty()) {
    // Only the first keyword line is searched for GEO_DAT, in upper case so that the spelling in
    // the deck does not matter.
    const std::string keywords = i < lines.size() ? TrimBlanks(lines[i]) : std::string();
    std::string upper = keywords;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper.find("GEO_DAT") != std::string::npos)
      return Refused(
          "This deck holds no geometry of its own: it reads it from another file "
          "(GEO_DAT).");
    return Refused(
        "This deck holds no geometry: no atom line follows its keyword, title and "
        "comment lines.");
  }
  std::string problem;
  std::vector<CartesianAtom> atoms = CartesianGeometry(rows, problem);
  if (!problem.empty()) return Refused("This deck's geometry cannot be built: " + problem + ".");
  if (atoms.empty()) return Refused("This deck's geometry holds dummy atoms only.");
  // The first line after the keywords is the title; when blank it is replaced by "MOPAC deck".
  const std::size_t titleLine = i + keywordLines;
  const std::string title = titleLine < lines.size() ? TrimBlanks(lines[titleLine]) : "";
  return {Outcome::Steps, StructuresAsXyz({{title.empty() ? "MOPAC deck" : title, atoms}}), {}};
}

}  // namespace quorvel
