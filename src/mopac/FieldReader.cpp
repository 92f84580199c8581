#include "mopac/FieldReader.h"

#include "model/numbers.h"

namespace quorvel::mopac {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool IsPageBreakLine(std::string_view line) {
  if (line.empty() || line[0] != '1') return false;
  for (std::size_t i = 1; i < line.size(); ++i)
    if (!IsBlank(line[i])) return false;
  return true;
}

bool FieldReader::FetchLine() {
  if (!reader_.ReadLine(line_)) {
    hasLine_ = false;
    return false;
  }
  ++lineNumber_;
  pos_ = 0;
  hasLine_ = true;
  return true;
}

bool FieldReader::NextField(std::string& field) {
  for (;;) {
    if (!hasLine_) {
      if (!FetchLine()) return false;
      if (skipPageBreaks_ && IsPageBreakLine(line_)) {
        hasLine_ = false;
        continue;
      }
    }
    while (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
    if (pos_ >= line_.size()) {
      hasLine_ = false;
      continue;
    }
    const std::size_t start = pos_;
    while (pos_ < line_.size() && !IsBlank(line_[pos_])) ++pos_;
    field.assign(line_, start, pos_ - start);
    // The line end after the last field belongs to that field.
    std::size_t rest = pos_;
    while (rest < line_.size() && IsBlank(line_[rest])) ++rest;
    if (rest >= line_.size()) hasLine_ = false;
    return true;
  }
}

FieldReader::Status FieldReader::NextNumber(float& value) {
  if (!NextField(lastField_)) {
    lastField_.clear();
    return Status::End;
  }
  std::size_t used = 0;
  value = ReadLeadingFloat(lastField_, &used);
  return used > 0 ? Status::Ok : Status::NotANumber;
}

void FieldReader::DiscardRestOfLine() { hasLine_ = false; }

bool FieldReader::ReadLine(std::string& line) {
  if (hasLine_) {
    line.assign(line_, pos_);
    hasLine_ = false;
    return true;
  }
  if (!FetchLine()) return false;
  line = line_;
  hasLine_ = false;
  return true;
}

bool FieldReader::SkipLines(int count) {
  std::string line;
  for (int i = 0; i < count; ++i)
    if (!ReadLine(line)) return false;
  return true;
}

}  // namespace quorvel::mopac
