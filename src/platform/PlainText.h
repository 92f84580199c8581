#pragma once
// Letter case and blanks of plain text, the same everywhere and never by the user's locale:
// only the ASCII letters A-Z change case, so a name, an element symbol or a file extension
// compares alike on every machine.

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

// The lower-case letter of an ASCII capital; any other byte as it is.
constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
// The text with every ASCII capital in lower case.
std::string LowerAscii(std::string_view text);
// True when both texts hold the same letters, whatever their case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// True when `text` ends in `end` ("mol.XYZ" in ".xyz"), whatever the case.
bool EndsWithIgnoringCase(std::string_view text, std::string_view end);

// The text without the blanks (spaces) at both ends.
std::string TrimBlanks(std::string_view text);

// A line of a file as a message quotes it: at most its first 80 characters (counted as
// UTF-8, never cut inside one), then "…" when it goes on, so a damaged file with a line of
// gigabytes still gives a short message.
inline constexpr std::size_t kQuotedLineCharacters = 80;
std::string QuotedLine(std::string_view line);

}  // namespace quorvel
