/*
 * Cuts the text into lines, the lines into records and the records into sections, and turns a
 * record's text into numbers or words only on request. ParseAuxText makes one pass over the lines;
 * two pointers, to the open section and to the record still taking value lines, decide where each
 * line goes. Names, units and values are views, not copies, so the text has to outlive the
 * AuxFile. Because conversion waits for ReadAuxNumbers, ReadAuxWords or AuxScalar, a malformed
 * value refuses its own record and not the whole file.
 */
#include "mopac/AuxRecords.h"

#include <algorithm>

#include "model/numbers.h"

namespace quorvel {
namespace {

// Compared with whole trimmed lines: a line that holds one of these among other text is no marker.
constexpr std::string_view kProgramStart = "START OF MOPAC PROGRAM";
constexpr std::string_view kProgramEnd = "END OF MOPAC PROGRAM";
constexpr std::string_view kFileStart = "START OF MOPAC FILE";
constexpr std::string_view kFileEnd = "END OF MOPAC FILE";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A run of fewer than five hashes opens no banner; ParseAuxText then drops it as a comment.
bool AllHashes(std::string_view trimmed) {
  return trimmed.size() >= 5 && trimmed.find_first_not_of('#') == std::string_view::npos;
}

// The text's lines, LF or CR LF ended, with their 1-based numbers.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  bool Next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    auto end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Steps over the LF. After a last line without one, pos_ becomes size + 1, which the >= test
    // above also takes as the end; a closing LF adds no empty line.
    pos_ = end + 1;
    ++number_;
    return true;
  }
  std::int64_t Number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::int64_t number_ = 0;
};

// NAME[:UNIT][[count]] of a key line's part before '='.
void ReadKey(std::string_view key, AuxRecord& record) {
  key = Trim(key);
  if (!key.empty() && key.back() == ']') {
    const auto open = key.rfind('[');
    if (open != std::string_view::npos) {
      const std::string_view digits = key.substr(open + 1, key.size() - open - 2);
      std::size_t used = 0;
      const double count = ReadLeadingNumber(digits, &used);
      // The bracket is cut off only when all of it reads as a number:
      // "ATOM_X_UPDATED:ANGSTROMS[9]" gives count 9, then the name and unit from what is left.
      // Otherwise the bracket stays in the key and the count stays -1. The upper bound keeps the
      // cast within int64.
      if (used == digits.size() && !digits.empty() && count >= 0 && count < 1e15) {
        record.count = static_cast<std::int64_t>(count);
        key = key.substr(0, open);
      }
    }
  }
  const auto colon = key.find(':');
  record.name = Trim(key.substr(0, colon));
  if (colon != std::string_view::npos) record.unit = Trim(key.substr(colon + 1));
}

std::string CountMismatch(const AuxRecord& record, std::size_t found) {
  return AuxWhere(record) + " announces " + IntegerText(record.count) + " values and holds " +
         IntegerText(static_cast<std::int64_t>(found)) + ".";
}

// The fields of the key line's value and of every value line, each with its line number.
template <typename Each>
bool ForEachField(const AuxRecord& record, Each&& each) {
  auto fieldsOf = [&](std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
      while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
      if (pos >= text.size()) break;
      auto end = pos;
      while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
      // A false from `each` ends the whole walk, so a caller can stop at the first bad field.
      if (!each(text.substr(pos, end - pos))) return false;
      pos = end;
    }
    return true;
  };
  if (!fieldsOf(record.value)) return false;
  for (const std::string_view line : record.lines)
    if (!fieldsOf(line)) return false;
  return true;
}

}  // namespace

std::int64_t AuxSection::Find(std::string_view name, std::size_t from) const {
  for (std::size_t i = from; i < records.size(); ++i)
    if (!records[i].banner && records[i].name == name) return static_cast<std::int64_t>(i);
  return -1;
}

std::int64_t AuxSection::FindBanner(std::string_view title) const {
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i].banner && records[i].name == title) return static_cast<std::int64_t>(i);
  return -1;
}

bool IsAuxText(std::string_view text) {
  Lines lines(text);
  std::string_view line;
  while (lines.Next(line))
    if (!Trim(line).empty()) return Trim(line) == kProgramStart;
  return false;
}

AuxFile ParseAuxText(std::string_view text, std::string& error) {
  AuxFile file;
  error.clear();
  if (!IsAuxText(text)) {
    error =
        "This file is not a MOPAC .aux file: it does not begin with \"START OF MOPAC PROGRAM\".";
    return file;
  }
  Lines lines(text);
  std::string_view line;
  AuxSection* section = nullptr;
  AuxRecord* array = nullptr;  // the record whose value lines are being read
  while (lines.Next(line)) {
    const std::string_view trimmed = Trim(line);
    if (trimmed == kFileStart) {
      // Adding a section can move the earlier ones in memory, so the pointer is taken from back()
      // afterwards. A section still open at this point keeps `ended` false.
      file.sections.emplace_back().startLine = lines.Number();
      section = &file.sections.back();
      array = nullptr;
      continue;
    }
    if (trimmed == kFileEnd) {
      if (section) section->ended = true;
      section = nullptr;
      array = nullptr;
      continue;
    }
    if (trimmed == kProgramEnd) {
      file.programEnded = true;
      section = nullptr;
      array = nullptr;
      continue;
    }
    // After an END line nothing is recorded until the next START opens a section.
    if (section == nullptr || trimmed.empty()) continue;
    if (AllHashes(trimmed)) {
      // A banner: the line of hashes, three framed lines, the line of hashes. Its title is
      // the framed line that holds more than blanks.
      AuxRecord banner;
      banner.banner = true;
      banner.line = lines.Number();
      while (lines.Next(line)) {
        const std::string_view framed = Trim(line);
        if (AllHashes(framed) || framed.empty() || framed.front() != '#') break;
        // Cuts the hash at each end. For a lone "#" the length wraps round to a huge value, which
        // substr limits to the characters left: none.
        const std::string_view inside =
            Trim(framed.substr(1, framed.size() - 1 - (framed.back() == '#' ? 1 : 0)));
        if (!inside.empty()) banner.name = inside;
      }
      section->records.push_back(banner);
      // A banner ends the array before it, and the push_back may have moved the record `array`
      // pointed to.
      array = nullptr;
      continue;
    }
    if (trimmed.front() == '#') continue;  // a comment inside an array
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      if (array) array->lines.push_back(line);
      continue;
    }
    AuxRecord record;
    record.line = lines.Number();
    ReadKey(line.substr(0, equals), record);
    record.value = Trim(line.substr(equals + 1));
    section->records.push_back(record);
    // Taken after the push_back, which may have moved the records. A scalar is treated as an array
    // too; it simply gets no value lines.
    array = &section->records.back();
  }
  if (file.sections.empty())
    error = "This .aux file holds no job: it has no \"START OF MOPAC FILE\" line.";
  return file;
}

std::string AuxWhere(const AuxRecord& record) {
  return std::string(record.name) + " (line " + IntegerText(record.line) + ")";
}

std::string ReadAuxNumbers(const AuxRecord& record, std::vector<double>& values) {
  values.clear();
  if (record.count > 0) values.reserve(static_cast<std::size_t>(record.count));
  std::string error;
  ForEachField(record, [&](std::string_view field) {
    if (field.find('*') != std::string_view::npos) {
      error = AuxWhere(record) + " holds a field of asterisks, \"" + std::string(field) +
              "\": MOPAC had no room to print that value.";
      return false;
    }
    std::size_t pos = 0;
    // One field may hold several numbers: "+4.00000+10.00000" gives 4 after 8 characters, then 10
    // from the remaining 9. If a later part is no number, the whole field is refused.
    while (pos < field.size()) {
      std::size_t used = 0;
      const double value = ReadLeadingNumber(field.substr(pos), &used);
      if (used == 0) {
        error = AuxWhere(record) + " holds \"" + std::string(field) + "\", which is no number.";
        return false;
      }
      values.push_back(value);
      pos += used;
    }
    return true;
  });
  // After a refusal `values` still holds what was read before it, so callers must test the
  // returned text and not the size.
  if (!error.empty()) return error;
  // A count of -1 means the key announced none, and any number of values is accepted.
  if (record.count >= 0 && static_cast<std::size_t>(record.count) != values.size())
    return CountMismatch(record, values.size());
  return {};
}

std::string ReadAuxWords(const AuxRecord& record, std::vector<std::string_view>& words) {
  words.clear();
  ForEachField(record, [&](std::string_view field) {
    words.push_back(field);
    return true;
  });
  if (record.count >= 0 && static_cast<std::size_t>(record.count) != words.size())
    return CountMismatch(record, words.size());
  return {};
}

bool AuxScalar(const AuxRecord& record, double& value) {
  std::size_t used = 0;
  value = ReadLeadingNumber(record.value, &used);
  // Only the start of the value has to be a number; what follows it is not looked at.
  return used > 0;
}

}  // namespace quorvel
