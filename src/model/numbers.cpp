#include "model/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>
#include <system_error>

namespace quorvel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Where the parts of a leading number lie in the text, found without converting anything.
struct NumberScan {
  std::size_t begin = 0;  // the first digit or point, after blanks and sign
  std::size_t end = 0;    // characters used from the start of the text; 0 when no number
  bool negative = false;
  bool exponentD = false;  // the exponent letter is D or d, which from_chars does not know
  // Rough decimal magnitude (the exponent of the first non-zero digit), to tell an
  // overflow from an underflow when from_chars reports the value out of range.
  long magnitude = 0;
};

NumberScan ScanLeadingNumber(std::string_view text) {
  NumberScan scan;
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    scan.negative = text[i] == '-';
    ++i;
  }
  scan.begin = i;
  std::size_t digits = 0;
  long intDigits = 0;  // digits before the point, from the first non-zero one
  long leadingFractionZeros = 0;
  bool seenPoint = false;
  bool allZero = true;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (IsDigit(c)) {
      ++digits;
      if (c != '0') {
        if (allZero && seenPoint) scan.magnitude = -leadingFractionZeros - 1;
        allZero = false;
      }
      if (!seenPoint) {
        if (!allZero) ++intDigits;
      } else if (allZero) {
        ++leadingFractionZeros;
      }
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (digits == 0) return {};
  if (!allZero && intDigits > 0) scan.magnitude = intDigits - 1;
  scan.end = i;

  // An exponent counts only when at least one digit follows the letter (and its sign).
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    const bool letterD = text[i] == 'D' || text[i] == 'd';
    std::size_t j = i + 1;
    bool expNegative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      expNegative = text[j] == '-';
      ++j;
    }
    std::size_t expStart = j;
    long exponent = 0;
    while (j < text.size() && IsDigit(text[j])) {
      // Saturate: any exponent this large already overflows or underflows every value.
      if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
      ++j;
    }
    if (j > expStart) {
      scan.end = j;
      scan.exponentD = letterD;
      scan.magnitude += expNegative ? -exponent : exponent;
    }
  }
  return scan;
}

// The common case at once: digits and a point, perhaps a minus sign and an E exponent, read
// by from_chars straight from the text. Exactly what the scan below gives, since the scan
// hands the same characters to from_chars; false (nothing read) for every other text: a
// leading blank or plus sign, a D exponent, a value out of range, no number at all.
template <typename T>
bool ReadPlainNumber(std::string_view text, std::size_t* used, T& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  const char* digits = first != last && *first == '-' ? first + 1 : first;
  if (digits == last || !(IsDigit(*digits) || *digits == '.')) return false;
  const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec != std::errc() || (ptr != last && (*ptr == 'D' || *ptr == 'd'))) return false;
  if (used) *used = static_cast<std::size_t>(ptr - first);
  return true;
}

template <typename T>
T ReadLeading(std::string_view text, std::size_t* used) {
  T plain = 0;
  if (ReadPlainNumber(text, used, plain)) return plain;
  const NumberScan scan = ScanLeadingNumber(text);
  if (used) *used = scan.end;
  if (scan.end == 0) return T(0);
  std::string_view number = text.substr(scan.begin, scan.end - scan.begin);
  // The scanned text is already what from_chars reads, but for a D exponent letter.
  std::string copy;
  if (scan.exponentD) {
    copy.assign(number);
    copy[copy.find_first_of("Dd")] = 'e';
    number = copy;
  }
  T value = 0;
  const char* last = number.data() + number.size();
  auto [ptr, ec] = std::from_chars(number.data(), last, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Too large saturates to infinity, too small to zero, as the hardware would.
    value = scan.magnitude > 0 ? std::numeric_limits<T>::infinity() : T(0);
  } else if (ec != std::errc() || ptr != last) {
    value = 0;  // cannot happen for a scanned number; stay safe
  }
  return scan.negative ? -value : value;
}

// Decimal digits of a finite non-zero magnitude with at most `precision` significant
// digits: the shortest text that reads back to the value when it is short enough, else the
// value rounded to `precision` digits. No trailing zeros; `exponent` is the power of ten of
// the first digit.
struct Digits {
  std::array<char, 24> digit{};
  int count = 0;
  int exponent = 0;
};

template <typename T>
Digits SignificantDigits(T magnitude, int precision) {
  std::array<char, 64> buf{};
  // "d.ddde-XX" into digits and exponent; the count is kept in a register, as this runs for
  // every number of every file written.
  auto parse = [&](const char* end) {
    Digits d;
    const char* p = buf.data();
    int count = 0;
    for (; p < end && *p != 'e'; ++p)
      if (IsDigit(*p)) d.digit[static_cast<std::size_t>(count++)] = *p;
    ++p;  // past the 'e'
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '+' || *p == '-')) ++p;
    int exponent = 0;
    for (; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    d.exponent = negative ? -exponent : exponent;
    while (count > 1 && d.digit[static_cast<std::size_t>(count - 1)] == '0') --count;
    d.count = count;
    return d;
  };
  auto shortest =
      std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::scientific);
  Digits d = parse(shortest.ptr);
  if (d.count <= precision) return d;
  auto rounded = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                               std::chars_format::scientific, precision - 1);
  return parse(rounded.ptr);
}

// The general form of a value, written into `out` (room for 32 characters); returns the
// length. Filled in place, so a whole file of numbers needs no string per number.
template <typename T>
std::size_t GeneralChars(T value, int precision, char* out) {
  auto copy = [out](std::string_view text) {
    std::copy(text.begin(), text.end(), out);
    return text.size();
  };
  if (std::isnan(value)) return copy(" NaN");
  if (std::isinf(value)) return copy(value > 0 ? " Inf" : "-Inf");
  char* p = out;
  *p++ = std::signbit(value) && value != 0 ? '-' : ' ';
  if (value == 0) {
    *p++ = '0';
    return static_cast<std::size_t>(p - out);
  }

  const Digits d = SignificantDigits(std::fabs(value), precision);
  const char* digits = d.digit.data();
  const int count = d.count;
  const int exponent = d.exponent;
  auto put = [&p](const char* from, int n) { p = std::copy(from, from + n, p); };
  auto fill = [&p](int n, char c) { p = std::fill_n(p, n, c); };
  // Digits the plain form needs: the integer digits (or the zeros after the point) and
  // the significant digits.
  const int plainDigits = exponent >= 0 ? std::max(count, exponent + 1) : count - exponent - 1;
  if (plainDigits <= precision) {
    if (exponent >= 0) {
      if (count <= exponent + 1) {
        put(digits, count);
        fill(exponent + 1 - count, '0');
      } else {
        put(digits, exponent + 1);
        *p++ = '.';
        put(digits + exponent + 1, count - exponent - 1);
      }
    } else {
      *p++ = '.';
      fill(-exponent - 1, '0');
      put(digits, count);
    }
    return static_cast<std::size_t>(p - out);
  }
  *p++ = digits[0];
  if (count > 1) {
    *p++ = '.';
    put(digits + 1, count - 1);
  }
  *p++ = 'E';
  *p++ = exponent < 0 ? '-' : '+';
  const int absExponent = exponent < 0 ? -exponent : exponent;
  if (absExponent < 10) *p++ = '0';
  p = std::to_chars(p, out + 32, absExponent).ptr;
  return static_cast<std::size_t>(p - out);
}

template <typename T>
std::string General(T value, int precision) {
  std::array<char, 32> buf{};
  return std::string(buf.data(), GeneralChars(value, precision, buf.data()));
}

template <typename T>
void AppendPrint(std::string& out, T value, int precision) {
  std::array<char, 33> buf{};
  std::size_t n = GeneralChars(value, precision, buf.data());
  buf[n++] = ' ';
  out.append(buf.data(), n);
}

// The fixed text of a magnitude with `places` decimals, cut (not rounded) there, and the
// first digit cut off: all that rounding halves away from zero needs to know.
struct FixedDigits {
  std::string text;  // "123.456" with exactly `places` decimals ("123" when 0 places)
  char next = '0';   // the first dropped digit
};

FixedDigits TruncatedFixed(double magnitude, int places) {
  // Print more digits than needed. Rounding that far out reaches the digits kept only by a
  // carry, which leaves the guard digits all zeros; then take the exact expansion, which a
  // double always has within 1074 decimals.
  constexpr int kGuard = 24;
  constexpr int kExact = 1100;
  // Up to 309 integer digits, the point and the decimals.
  std::array<char, 320 + kExact> fixedBuf;
  std::string large;
  std::span<char> buf(fixedBuf);
  if (places + kGuard + 2 > kExact) {
    large.resize(static_cast<std::size_t>(320 + places + kGuard + 2));
    buf = std::span<char>(large);
  }
  auto print = [&](int decimals) {
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::fixed,
                           decimals);
    return std::string_view(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
  };
  std::string_view text = print(places + 1 + kGuard);
  if (text.substr(text.size() - kGuard).find_first_not_of('0') == std::string_view::npos)
    text = print(std::max(kExact, places + 1 + kGuard));
  std::size_t point = text.find('.');
  FixedDigits out;
  std::size_t keep = places > 0 ? point + 1 + static_cast<std::size_t>(places) : point;
  out.text = std::string(text.substr(0, keep));
  out.next = text[point + 1 + static_cast<std::size_t>(places)];
  return out;
}

// Adds one unit in the last place of a digit text such as "99.95" -> "100.00".
void IncrementLastDigit(std::string& text) {
  for (std::size_t i = text.size(); i-- > 0;) {
    if (text[i] == '.') continue;
    if (text[i] != '9') {
      ++text[i];
      return;
    }
    text[i] = '0';
  }
  text.insert(text.begin(), '1');
}

}  // namespace

double ReadLeadingNumber(std::string_view text, std::size_t* used) {
  return ReadLeading<double>(text, used);
}

bool ReadPlainFloat(std::string_view text, std::size_t& used, float& value) {
  return ReadPlainNumber(text, &used, value);
}

float ReadLeadingFloat(std::string_view text, std::size_t* used) {
  return ReadLeading<float>(text, used);
}

std::string IntegerText(std::int64_t value) {
  std::array<char, 24> buf{};
  auto result = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  return std::string(buf.data(), result.ptr);
}

std::string GeneralNumber(float value) { return General(value, 7); }
std::string GeneralNumber(double value) { return General(value, 15); }
std::string PrintNumber(float value) {
  std::string out;
  AppendPrint(out, value, 7);
  return out;
}
std::string PrintNumber(double value) {
  std::string out;
  AppendPrint(out, value, 15);
  return out;
}
void AppendPrintNumber(std::string& out, float value) { AppendPrint(out, value, 7); }
void AppendPrintNumber(std::string& out, double value) { AppendPrint(out, value, 15); }

char* WritePrintNumber(char* out, float value) {
  const std::size_t n = GeneralChars(value, 7, out);
  out[n] = ' ';
  return out + n + 1;
}

std::size_t BlanksToNextZone(std::size_t column) {
  const std::size_t width = PrintZoneLine::kZoneWidth;
  return (column + width - 1) / width * width - column;
}

void AppendToNextZone(std::string& out, std::size_t lineStart) {
  out.append(BlanksToNextZone(out.size() - lineStart), ' ');
}

std::string FormatPattern(double value, std::string_view pattern) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Inf" : "-Inf";

  const std::size_t point = pattern.find('.');
  const std::string_view intPart = pattern.substr(0, point);
  const std::string_view fracPart =
      point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
  const int minIntDigits = static_cast<int>(std::count(intPart.begin(), intPart.end(), '0'));
  int places = 0, minPlaces = 0;
  for (char c : fracPart) {
    if (c == '0' || c == '#') ++places;
    if (c == '0') minPlaces = places;  // a "#" after the last "0" is shown only when needed
  }

  FixedDigits fixed = TruncatedFixed(std::fabs(value), places);
  std::string digits = fixed.text;
  if (fixed.next >= '5') IncrementLastDigit(digits);  // halves go away from zero

  std::size_t dot = digits.find('.');
  std::string integer = digits.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string{} : digits.substr(dot + 1);
  const bool zero = integer.find_first_not_of('0') == std::string::npos &&
                    fraction.find_first_not_of('0') == std::string::npos;

  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  if (static_cast<int>(integer.size()) < minIntDigits)
    integer.insert(0, static_cast<std::size_t>(minIntDigits) - integer.size(), '0');
  while (static_cast<int>(fraction.size()) > minPlaces && fraction.back() == '0')
    fraction.pop_back();
  // A pattern of "#" alone still shows a zero rather than nothing at all.
  if (integer.empty() && fraction.empty()) integer.push_back('0');

  std::string out;
  if (value < 0 && !zero) out += '-';
  out += integer;
  if (point != std::string_view::npos) out += '.';
  out += fraction;
  return out;
}

std::int64_t BankersRound(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (value <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  double whole = std::floor(value);
  double rest = value - whole;  // exact for every double below 2^63
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  if (whole >= kLimit) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(whole);
}

PrintZoneLine& PrintZoneLine::Append(std::string_view text) {
  text_.append(text);
  return *this;
}

PrintZoneLine& PrintZoneLine::NextZone() {
  AppendToNextZone(text_, 0);
  return *this;
}

PrintZoneLine& PrintZoneLine::Zoned(std::string_view text) {
  if (!text_.empty()) NextZone();
  return Append(text);
}

namespace {
std::string WithoutSignBlank(std::string text) {
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}
}  // namespace

std::string PlainNumber(float value) { return WithoutSignBlank(GeneralNumber(value)); }
std::string PlainNumber(double value) { return WithoutSignBlank(GeneralNumber(value)); }

namespace {

template <typename T>
std::string FixedShortest(T value) {
  if (!std::isfinite(value)) return {};
  if (value == 0) return "0";  // -0 too
  std::array<char, 400> text{};
  const auto [end, ec] =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec != std::errc()) return {};
  return std::string(text.data(), end);
}

}  // namespace

std::string DecimalNumber(float value) { return FixedShortest(value); }
std::string DecimalNumber(double value) { return FixedShortest(value); }

std::string RoundedDecimal(double value, int decimals) {
  if (!std::isfinite(value)) return {};
  const double scale = std::pow(10.0, decimals);
  const double scaled = value * scale;
  // Beyond 2^53 every double is whole at these places already.
  if (!(std::fabs(scaled) < 9.0e15)) return FixedShortest(value);
  return FixedShortest(std::round(scaled) / scale);
}

CosSin TurnOfDegrees(double degrees) {
  const double quarters = degrees / 90.0;
  if (std::isfinite(quarters) && quarters == std::round(quarters)) {
    static constexpr CosSin kQuarter[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const auto k = static_cast<std::int64_t>(std::fmod(quarters, 4.0));
    return kQuarter[static_cast<std::size_t>((k % 4 + 4) % 4)];
  }
  const double t = degrees * std::numbers::pi / 180.0;
  return {std::cos(t), std::sin(t)};
}

}  // namespace quorvel
