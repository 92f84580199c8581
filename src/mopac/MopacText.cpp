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

}  // namespace quorvel::mopac
