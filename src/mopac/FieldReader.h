#pragma once
// Reads numbers as blank-separated fields across lines, the way MOPAC's tables are read:
// line ends and empty lines between fields are passed over, and a field may sit on a later
// line. Whole lines can be read in between; after the last field of a line the line end
// counts as used, so the next whole line is the one after it.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace quorvel::mopac {

class FieldReader {
 public:
  explicit FieldReader(LineReader& reader) : reader_(reader) {}

  // While set, a page-break line of the listing (the single character "1" alone on its
  // line) is passed over when a field is looked for, instead of being read as a number.
  void SetSkipPageBreaks(bool skip) { skipPageBreaks_ = skip; }

  // The next field. False at the end of the file.
  bool NextField(std::string& field);
  enum class Status { Ok, End, NotANumber };
  // The next field read as a number. NotANumber when the field does not start with one
  // (LastField() then holds it, for the message).
  Status NextNumber(float& value);
  // Drops what is left of the current line, if anything.
  void DiscardRestOfLine();
  // The rest of the current line when fields are left on it, otherwise the next line.
  bool ReadLine(std::string& line);
  // Reads `count` whole lines and ignores them; false when the file ends first.
  bool SkipLines(int count);

  const std::string& LastField() const { return lastField_; }
  // The line the last field came from, for a message that shows it.
  const std::string& CurrentLine() const { return line_; }
  // The number of the line last read from the file (1 for the first).
  std::int64_t LineNumber() const { return lineNumber_; }

 private:
  bool FetchLine();

  LineReader& reader_;
  std::string line_;
  std::size_t pos_ = 0;
  bool hasLine_ = false;
  bool skipPageBreaks_ = false;
  std::string lastField_;
  std::int64_t lineNumber_ = 0;
};

// True for MOPAC's page-break line: "1" alone, trailing blanks allowed.
bool IsPageBreakLine(std::string_view line);

}  // namespace quorvel::mopac
