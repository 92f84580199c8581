#pragma once
// Small text rules shared by the MOPAC readers: markers are compared with the start of a
// line over exactly their own length (their leading blanks included), and texts lose the
// blanks at both ends the way the listings' columns need.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PlainText.h"

namespace quorvel::mopac {

// True when `line` begins with `marker`; a line shorter than the marker never matches.
inline bool BeginsWith(std::string_view line, std::string_view marker) {
  return line.size() >= marker.size() && line.substr(0, marker.size()) == marker;
}

// The text without the blanks (spaces) at both ends.
using quorvel::TrimBlanks;

// The text from 0-based position `from` to its end, empty when it is shorter.
std::string_view TextFrom(std::string_view text, std::size_t from);

// True when `text` starts with a number as the program reads numbers (ReadLeadingNumber
// uses at least one character of it).
bool StartsWithNumber(std::string_view text);

// True for an element symbol as MOPAC prints one in its tables: one or two letters.
bool IsPrintedSymbol(std::string_view field);

// The blank-separated fields of `line`, into `fields` (cleared first; views into `line`).
void SplitFields(std::string_view line, std::vector<std::string_view>& fields);

// True when the whole of `field` reads as a number within single precision (an infinity,
// as "1E+39" reads, is not one); `value` receives it.
bool ReadFiniteField(std::string_view field, float& value);

// A MOPAC listing has no line longer than this (its widest tables take a few hundred
// characters): a longer one is refused before the listing is read, so a damaged file cannot
// fill the memory one line at a time.
inline constexpr std::size_t kListingLineLimit = std::size_t{1} << 20;

// The refusal of a listing with a line longer than the limit, naming the first such line;
// empty when there is none.
std::string LongListingLineText(const std::string& path);

}  // namespace quorvel::mopac
