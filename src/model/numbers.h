#pragma once
// Number text of the whole program: reading a number that leads a text, the print form of
// numbers in written files, format patterns such as "##.000", banker's rounding and the
// print-zone line builder. Nothing else in the program formats or parses numbers its own
// way, and none of it depends on the user's locale.

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel {

// The longest leading part of `text` that reads as a decimal number, after leading blanks:
// optional sign, digits with an optional point, optional exponent with E or D (either
// case). 0 when the text does not start with a number. `used`, when given, receives the
// number of characters consumed (0 when there is no number).
double ReadLeadingNumber(std::string_view text, std::size_t* used = nullptr);

// The same, rounded once to single precision, as the design's single-precision fields.
float ReadLeadingFloat(std::string_view text, std::size_t* used = nullptr);

// The general format of a number without the trailing blank: a blank for a value of zero
// or more, or a minus sign; then the shortest decimal text that reads back to the value at
// its precision (7 significant digits for float, 15 for double), with no leading zero
// before the point and no trailing zeros or point. 0.25f gives " .25", -0.5f "-.5", 2.0f
// " 2", 0 " 0". Values too large or too small for plain decimal text at that precision
// take an exponent form ("1E+20", "-1.5E-12") that ReadLeadingNumber reads back.
std::string GeneralNumber(float value);
std::string GeneralNumber(double value);

// The print form used by files written line by line: GeneralNumber followed by one blank.
std::string PrintNumber(float value);
std::string PrintNumber(double value);

// A format pattern: "#" a digit shown only when needed, "0" a digit always shown, "." the
// point. The integer part is never cut, there is no leading zero before the point (0.5
// with "##.000" gives ".500"), and the value is rounded to the number of "0" places after
// the point (halves away from zero). A negative value gets a leading minus sign.
std::string FormatPattern(double value, std::string_view pattern);

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4), as
// assigning a real number to an integer variable does in the design. Values beyond the
// range of int64 are clamped.
std::int64_t BankersRound(double value);

// Builds one line of items laid out in print zones: columns 1, 15, 29, 43, … (every 14
// characters). Append() puts text right after the previous item; NextZone() moves to the
// next zone column after the text so far (at least one blank is not required: an item that
// ends at column 14 is followed by the zone at column 15).
class PrintZoneLine {
 public:
  static constexpr int kZoneWidth = 14;

  PrintZoneLine& Append(std::string_view text);
  PrintZoneLine& NextZone();
  // Append in the next zone: NextZone() unless the line is still empty, then Append().
  PrintZoneLine& Zoned(std::string_view text);

  const std::string& Text() const { return text_; }
  // The line with its carriage return and line feed, as every written file has it.
  std::string Line() const { return text_ + "\r\n"; }

 private:
  std::string text_;
};

}  // namespace quorvel
