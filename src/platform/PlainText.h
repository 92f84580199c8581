#pragma once
// Letter case and blanks of plain text, the same everywhere and never by the user's locale:
// only the ASCII letters A-Z change case, so a name, an element symbol or a file extension
// compares alike on every machine.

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

}  // namespace quorvel
