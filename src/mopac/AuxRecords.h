#pragma once
// A MOPAC .aux file taken apart into its sections (one per job) and their records. A record
// is NAME[:UNIT][[count]]=value: a scalar keeps its value on the key line, an array runs on
// over the lines after it until the next key, banner or START/END line. Banners (five lines
// of "#") are kept as records of their own, named by their middle line. A section starts at
// " START OF MOPAC FILE" and ends at its END line, at the next START (MOPAC writes no END
// after a FORCE job) or at the end of the file. Records point into the text, which the
// caller keeps.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

struct AuxRecord {
  std::string_view name;                // "ATOM_X_UPDATED"; a banner's middle line, blanks cut
  std::string_view unit;                // "ANGSTROMS"; empty when the key names none
  std::int64_t count = -1;              // the bracketed number of values; -1 when the key has none
  std::string_view value;               // the key line after '=', blanks at both ends cut
  std::vector<std::string_view> lines;  // the value lines after the key line, comments left out
  std::int64_t line = 0;                // 1-based line of the key
  bool banner = false;
};

struct AuxSection {
  std::int64_t startLine = 0;  // the line of " START OF MOPAC FILE"
  bool ended = false;          // an " END OF MOPAC FILE" line closed it
  std::vector<AuxRecord> records;

  // The index of the first record named `name` at or after `from`; -1 when none.
  std::int64_t Find(std::string_view name, std::size_t from = 0) const;
  // The first banner whose middle line is `title`; -1 when none.
  std::int64_t FindBanner(std::string_view title) const;
};

struct AuxFile {
  std::vector<AuxSection> sections;
  bool programEnded = false;  // " END OF MOPAC PROGRAM" was read
};

// True when the text begins as a MOPAC .aux file does (" START OF MOPAC PROGRAM").
bool IsAuxText(std::string_view text);

// Takes `text` apart. An empty `error` when it is an .aux file; otherwise the reason it is
// not one.
AuxFile ParseAuxText(std::string_view text, std::string& error);

// Where a record is, for messages: "ATOM_X_UPDATED (line 45)".
std::string AuxWhere(const AuxRecord& record);

// The numbers of a record: the key line's value, then its value lines, as blank-separated
// fields read with D or E exponents; values MOPAC ran together ("+4.00000+10.00000") are
// taken apart. A field of asterisks (a value too wide for its field) or another field that
// is no number is refused, as is a record whose count says otherwise than the values found.
// Returns the empty text when read, otherwise the refusal naming the key and the line.
std::string ReadAuxNumbers(const AuxRecord& record, std::vector<double>& values);

// The blank-separated words of a record (symbols, labels): the key line's value, then the
// value lines; a count that says otherwise is refused as above.
std::string ReadAuxWords(const AuxRecord& record, std::vector<std::string_view>& words);

// The scalar of a record as a number; false when its value is no number.
bool AuxScalar(const AuxRecord& record, double& value);

}  // namespace quorvel
