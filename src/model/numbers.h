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
// case). 0 when the text does not start with a number. An exponent letter not followed by
// digits is not part of the number ("1.5e" reads 1.5). Blanks are spaces and tabs. `used`,
// when given, receives the number of characters consumed from the start of `text`, the
// skipped blanks included (0 when there is no number). A magnitude beyond the type's range
// reads as infinity with its sign, one below the smallest denormal as zero.
double ReadLeadingNumber(std::string_view text, std::size_t* used = nullptr);

// The same, rounded once (straight from the decimal text) to single precision, for the
// single-precision fields.
float ReadLeadingFloat(std::string_view text, std::size_t* used = nullptr);

// ReadLeadingFloat's quick path alone: true, with the value and the characters used, when
// the text starts with a plain number (a digit, point or minus sign, no D exponent) whose
// value is in range; false, with nothing read, where only the full rules can tell.
bool ReadPlainFloat(std::string_view text, std::size_t& used, float& value);

// The general format of a number without the trailing blank: a blank for a value of zero
// or more, or a minus sign; then the shortest decimal text that reads back to the value at
// its precision (7 significant digits for float, 15 for double), with no leading zero
// before the point and no trailing zeros or point. 0.25f gives " .25", -0.5f "-.5", 2.0f
// " 2", 0 and -0 " 0". When the shortest text that reads back needs more digits than the
// precision, the value is rounded to that many significant digits instead.
// Plain decimal text is used while it needs no more digits than the precision, counting
// the zeros between the point and the first significant digit: float 1234567 gives
// " 1234567" but 12345678 " 1.234568E+07"; .0000001 stays plain, .00000015 gives
// " 1.5E-07". Otherwise the exponent form: one digit, the point and further digits only
// when needed, "E", the exponent's sign and at least two digits ("1E+20", "-1.5E-12",
// " 1.401298E-45"). ReadLeadingNumber reads every such text back. Not-a-number and the
// infinities print as " NaN", " Inf" and "-Inf", which read back as 0.
std::string GeneralNumber(float value);
std::string GeneralNumber(double value);

// GeneralNumber without the blank kept for the sign (".5", "-2"), for tables and messages.
std::string PlainNumber(float value);
std::string PlainNumber(double value);

// The form of the tables other programs read (CSV): plain decimal digits, never an
// exponent, a zero before the point ("0.00246016", "-0.5", "2"), and the shortest text that
// reads back to the value at its own precision. Empty for not-a-number and the infinities,
// which are no value.
std::string DecimalNumber(float value);
std::string DecimalNumber(double value);

// `value` rounded to `decimals` places, in the DecimalNumber form: trailing zeros dropped
// ("-4.133918" for -4.13391827029467 at 6 places, "-15.5" for -15.5 at 5).
std::string RoundedDecimal(double value, int decimals);

// The digits of a whole number with a minus sign when negative and nothing else, as counts
// and numbers are joined into messages and status texts ("A total of 12 EOLs replaced").
std::string IntegerText(std::int64_t value);

// The print form used by files written line by line: GeneralNumber followed by one blank.
std::string PrintNumber(float value);
std::string PrintNumber(double value);
// The same appended to `out`, for writers of many numbers.
void AppendPrintNumber(std::string& out, float value);
void AppendPrintNumber(std::string& out, double value);
// The same written at `out`, which has room for kPrintNumberRoom characters; returns the end.
inline constexpr std::size_t kPrintNumberRoom = 34;
char* WritePrintNumber(char* out, float value);
// Pads the line that starts at `lineStart` of `out` with blanks to its next print zone, as
// PrintZoneLine::NextZone does; BlanksToNextZone is the number of blanks after `column`
// characters.
void AppendToNextZone(std::string& out, std::size_t lineStart);
std::size_t BlanksToNextZone(std::size_t column);

// A format pattern: "#" a digit shown only when needed, "0" a digit always shown, "." the
// point. The integer part is never cut, there is no leading zero before the point (0.5
// with "##.000" gives ".500"), and the value is rounded to the number of digit places after
// the point (halves away from zero, judged on the exact binary value: 0.0625 gives ".063",
// while 2.0005, stored just below the half, gives "2.000"). A negative value gets a leading
// minus sign unless it rounds to zero (-0.0001 gives ".000"). A "0" before the point pads
// the integer part with zeros; a "#" after the last "0" of the fraction is a decimal shown
// only when it is not zero. A pattern with no "0" still shows "0" for zero rather than
// nothing ("###" gives "7" for 7 and "0" for 0). Not-a-number and the infinities give
// "NaN", "Inf" and "-Inf".
std::string FormatPattern(double value, std::string_view pattern);

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2), whatever the floating-point rounding mode. Values beyond the range of int64
// are clamped to its ends; not-a-number gives 0.
std::int64_t BankersRound(double value);

// The cosine and sine of a turn by `degrees`, exact at whole quarter turns (cos 90 is 0, not
// 6E-17), so a structure turned by 90 degrees keeps its zeros.
struct CosSin {
  double c = 1, s = 0;
};
CosSin TurnOfDegrees(double degrees);

// Builds one line of items laid out in print zones: columns 1, 15, 29, 43, … (every 14
// characters). Append() puts text right after the previous item; NextZone() moves to the
// next zone column after the text so far (at least one blank is not required: an item that
// ends at column 14 is followed by the zone at column 15; text that already ends just before
// a zone, the empty line included, does not move).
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
