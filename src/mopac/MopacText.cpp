#include "mopac/MopacText.h"

#include "model/numbers.h"

namespace quorvel::mopac {

std::string TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string_view TextFrom(std::string_view text, std::size_t from) {
  return from >= text.size() ? std::string_view{} : text.substr(from);
}

bool StartsWithNumber(std::string_view text) {
  std::size_t used = 0;
  ReadLeadingNumber(text, &used);
  return used > 0;
}

std::string CountText(std::int64_t value) {
  // Counts here are far below 2^53, so the double holds them exactly.
  std::string text = GeneralNumber(static_cast<double>(value));
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

}  // namespace quorvel::mopac
