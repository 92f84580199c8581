#include "mopac/MopacText.h"

#include <cmath>

#include "model/numbers.h"
#include "platform/Files.h"

namespace quorvel::mopac {

std::string_view TextFrom(std::string_view text, std::size_t from) {
  return from >= text.size() ? std::string_view{} : text.substr(from);
}

bool StartsWithNumber(std::string_view text) {
  std::size_t used = 0;
  ReadLeadingNumber(text, &used);
  return used > 0;
}

bool IsPrintedSymbol(std::string_view field) {
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  return !field.empty() && field.size() <= 2 && letter(field[0]) &&
         (field.size() == 1 || letter(field[1]));
}

void SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
}

bool ReadFiniteField(std::string_view field, float& value) {
  std::size_t used = 0;
  value = ReadLeadingFloat(field, &used);
  return used > 0 && used == field.size() && std::isfinite(value);
}

std::string LongListingLineText(const std::string& path) {
  const std::int64_t line = FirstLineLongerThan(path, kListingLineLimit);
  if (line == 0) return {};
  return "This file cannot be read as a MOPAC listing: its line " + IntegerText(line) +
         " is longer than 1 MB, and no listing has such a line.";
}

}  // namespace quorvel::mopac
