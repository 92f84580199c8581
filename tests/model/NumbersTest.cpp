#include "model/numbers.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace quorvel {
namespace {

struct ReadCase {
  const char* text;
  double value;
  std::size_t used;
};

TEST(ReadLeadingNumber, ReadsTheLongestLeadingNumber) {
  const ReadCase cases[] = {
      {"42", 42, 2},
      {"  -3.25 Angstrom", -3.25, 7},
      {"\t+3", 3, 3},
      {".5", 0.5, 2},
      {"-.25", -0.25, 4},
      {"5.", 5, 2},
      {"1D2", 100, 3},
      {"1d-2x", 0.01, 4},
      {"2.5E+3", 2500, 6},
      {"1.5e", 1.5, 3},
      {"1.5E+", 1.5, 3},
      {"7e-", 7, 1},
      {"12.5.3", 12.5, 4},
      {"1,5", 1, 1},
      {"007", 7, 3},
      {"-0", 0, 2},
      {"3 4", 3, 1},
      // No number at all.
      {"", 0, 0},
      {"   ", 0, 0},
      {"abc", 0, 0},
      {"-", 0, 0},
      {"+.", 0, 0},
      {".e5", 0, 0},
      {"E5", 0, 0},
      {"inf", 0, 0},
      {"nan", 0, 0},
      {"0x1A", 0, 1},
      {"- 5", 0, 0},
  };
  for (const auto& c : cases) {
    std::size_t used = 99;
    EXPECT_EQ(ReadLeadingNumber(c.text, &used), c.value) << '"' << c.text << '"';
    EXPECT_EQ(used, c.used) << '"' << c.text << '"';
  }
}

TEST(ReadLeadingNumber, StopsAtTheEndOfTheView) {
  std::string_view text("12345", 3);  // the digits after the view must not be read
  EXPECT_EQ(ReadLeadingNumber(text), 123);
  std::string_view exponent("1e23", 2);
  EXPECT_EQ(ReadLeadingNumber(exponent), 1);
}

TEST(ReadLeadingNumber, SaturatesOutOfRangeMagnitudes) {
  EXPECT_EQ(ReadLeadingNumber("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadLeadingNumber("-1e400"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadLeadingNumber("1e-400"), 0.0);
  EXPECT_EQ(ReadLeadingNumber("0.000001e-320"), 0.0);
  EXPECT_EQ(ReadLeadingNumber("5e-324"), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(ReadLeadingFloat("1.4e-45"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(ReadLeadingNumber("1e99999999999999999999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadLeadingNumber("0e99999999999999999999"), 0.0);
  EXPECT_EQ(ReadLeadingFloat("3.5e38"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(ReadLeadingFloat("-1e-50"), 0.0f);
  EXPECT_TRUE(std::signbit(ReadLeadingFloat("-1e-50")));
}

TEST(ReadLeadingNumber, FloatIsRoundedOnceFromTheText) {
  // Halfway between two floats in decimal, but the double nearest to the text lies exactly
  // on the half, so going through double would round to even instead of up.
  const char* text = "1.00000005960464477550";
  float direct = ReadLeadingFloat(text);
  EXPECT_EQ(direct, std::nextafter(1.0f, 2.0f));
  EXPECT_EQ(static_cast<float>(ReadLeadingNumber(text)), 1.0f);
  EXPECT_EQ(ReadLeadingFloat("0.1"), 0.1f);
}

// Decimal comma and a point between thousands, as in German.
class CommaNumpunct : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

// Puts the whole process into a decimal-comma locale: the C library's (strtod, printf) from
// the locale the build made, and the C++ global one (streams) with the facet above. Both
// are put back afterwards.
class DecimalCommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    savedC_ = std::setlocale(LC_ALL, nullptr);
    const char* path = std::getenv("LOCPATH");
    const std::optional<std::string> savedPath =
        path ? std::optional<std::string>(path) : std::nullopt;
    ::setenv("LOCPATH", QUORVEL_TEST_LOCALES, 1);
    const char* set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (savedPath)
      ::setenv("LOCPATH", savedPath->c_str(), 1);
    else
      ::unsetenv("LOCPATH");
    ASSERT_NE(set, nullptr) << "no de_DE.UTF-8 locale in " << QUORVEL_TEST_LOCALES;
    savedCpp_ = std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
  }
  void TearDown() override {
    // A named C++ locale made global sets the C library's too; the saved names go last.
    std::locale::global(savedCpp_);
    std::setlocale(LC_ALL, savedC_.c_str());
  }

 private:
  std::string savedC_;
  std::locale savedCpp_;
};

TEST_F(DecimalCommaLocale, NumberTextIgnoresTheLocale) {
  // The locale is in force: the library's own reading and printing follow it.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_EQ(std::stod("1.5"), 1.0);
  EXPECT_EQ(std::strtod("1,5", nullptr), 1.5);
  char printed[16];
  std::snprintf(printed, sizeof printed, "%g", 1.5);
  EXPECT_STREQ(printed, "1,5");
  std::ostringstream out;
  out << 1234.5;
  EXPECT_EQ(out.str(), "1.234,5");
  std::istringstream in("1,5");
  double streamed = 0;
  in >> streamed;
  EXPECT_EQ(streamed, 1.5);

  // The program's number text does not.
  EXPECT_EQ(ReadLeadingNumber("1.5"), 1.5);
  EXPECT_EQ(ReadLeadingNumber("-2.5D-1"), -0.25);
  std::size_t used = 0;
  EXPECT_EQ(ReadLeadingNumber("1,5", &used), 1.0);
  EXPECT_EQ(used, 1u);
  EXPECT_EQ(ReadLeadingNumber("1.234,5"), 1.234);
  EXPECT_EQ(ReadLeadingFloat("0.75"), 0.75f);
  EXPECT_EQ(GeneralNumber(1.5f), " 1.5");
  EXPECT_EQ(GeneralNumber(1234.5), " 1234.5");
  EXPECT_EQ(GeneralNumber(1.5e-12f), " 1.5E-12");
  EXPECT_EQ(PrintNumber(-0.25f), "-.25 ");
  EXPECT_EQ(FormatPattern(0.5, "##.000"), ".500");
  EXPECT_EQ(FormatPattern(12345.678, "0.0"), "12345.7");
}

struct FloatCase {
  float value;
  const char* text;
};

TEST(GeneralNumber, FloatForms) {
  const FloatCase cases[] = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {0.25f, " .25"},
      {-0.5f, "-.5"},
      {2.0f, " 2"},
      {-0.1234f, "-.1234"},
      {1.5f, " 1.5"},
      {100.0f, " 100"},
      {0.1f, " .1"},
      {123.456f, " 123.456"},
      {1.0f / 3.0f, " .3333333"},
      {2.0f / 3.0f, " .6666667"},
      {1234567.0f, " 1234567"},
      {9999999.0f, " 9999999"},
      {12345678.0f, " 1.234568E+07"},
      {10000000.0f, " 1E+07"},
      {19999998.0f, " 2E+07"},  // rounding to 7 digits carries into the exponent
      {-1.5e-12f, "-1.5E-12"},
      {1e20f, " 1E+20"},
      {0.001f, " .001"},
      {1e-7f, " .0000001"},
      {1.5e-7f, " 1.5E-07"},
      {0.0012345f, " .0012345"},
      {0.00123456f, " 1.23456E-03"},
      {1e-30f, " 1E-30"},
      {3e38f, " 3E+38"},
      {std::numeric_limits<float>::max(), " 3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), " 1E-45"},
      {std::numeric_limits<float>::min(), " 1.175494E-38"},
      {-1.2345678f, "-1.234568"},
  };
  for (const auto& c : cases) EXPECT_EQ(GeneralNumber(c.value), c.text) << c.value;
}

struct DoubleCase {
  double value;
  const char* text;
};

TEST(GeneralNumber, DoubleForms) {
  const DoubleCase cases[] = {
      {16.0, " 16"},
      {2.5, " 2.5"},
      {-1.25, "-1.25"},
      {0.1 + 0.2, " .3"},  // .30000000000000004 has more than 15 digits
      {1.0 / 3.0, " .333333333333333"},
      {123456789012345.0, " 123456789012345"},
      {1234567890123456.0, " 1.23456789012346E+15"},
      {12345678.0, " 12345678"},
      {1e-15, " .000000000000001"},
      {1e-16, " 1E-16"},
      {-1e100, "-1E+100"},
      {5e-324, " 5E-324"},
      {1e-300, " 1E-300"},
  };
  for (const auto& c : cases) EXPECT_EQ(GeneralNumber(c.value), c.text) << c.value;
}

TEST(GeneralNumber, NonFiniteValuesAreNamed) {
  EXPECT_EQ(GeneralNumber(std::numeric_limits<float>::quiet_NaN()), " NaN");
  EXPECT_EQ(GeneralNumber(std::numeric_limits<double>::infinity()), " Inf");
  EXPECT_EQ(GeneralNumber(-std::numeric_limits<float>::infinity()), "-Inf");
}

TEST(IntegerText, PlainDigits) {
  EXPECT_EQ(IntegerText(0), "0");
  EXPECT_EQ(IntegerText(1200), "1200");
  EXPECT_EQ(IntegerText(-7), "-7");
  EXPECT_EQ(IntegerText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(PrintNumber, AddsOneTrailingBlank) {
  EXPECT_EQ(PrintNumber(0.5f), " .5 ");
  EXPECT_EQ(PrintNumber(-2.0f), "-2 ");
  EXPECT_EQ(PrintNumber(16.0), " 16 ");
}

// Every float whose shortest text has at most 7 digits reads back exactly; any other reads
// back as the float nearest to its 7-digit rounding, and printing that again gives the same
// text.
void CheckFloatRoundTrip(float value) {
  std::string text = GeneralNumber(value);
  std::size_t used = 0;
  float back = ReadLeadingFloat(text, &used);
  ASSERT_EQ(used, text.size()) << text;
  char shortest[64];
  auto r =
      std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific);
  std::size_t digits = 0;
  for (char* p = shortest; p < r.ptr && *p != 'e'; ++p) digits += (*p >= '0' && *p <= '9');
  if (digits <= 7) {
    ASSERT_EQ(back, value) << text;
  } else {
    ASSERT_LE(std::fabs(back - value),
              std::fabs(value) * 5.7e-7f + std::numeric_limits<float>::denorm_min())
        << text;
    ASSERT_EQ(GeneralNumber(back), text);
  }
  ASSERT_EQ(text.find("0E"), std::string::npos) << text;  // no trailing zero in a mantissa
  if (text.find('E') == std::string::npos) {
    ASSERT_NE(text.back(), '.') << text;
    if (text.find('.') != std::string::npos) {
      ASSERT_NE(text.back(), '0') << text;
    }
  }
}

TEST(GeneralNumber, FloatsReadBack) {
  const float special[] = {1e-30f,
                           3e38f,
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::denorm_min(),
                           1.0e-40f,
                           -2.5e-44f,
                           0.1f,
                           -0.3f,
                           16777216.0f,
                           0.0001f,
                           -9.999999e-8f};
  for (float f : special) CheckFloatRoundTrip(f);

  std::mt19937 random(12345);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 200000; ++i) {
    std::uint32_t b = bits(random);
    float f;
    std::memcpy(&f, &b, sizeof f);
    if (!std::isfinite(f)) continue;
    CheckFloatRoundTrip(f);
  }
}

TEST(GeneralNumber, DoublesReadBack) {
  std::mt19937_64 random(777);
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 100000; ++i) {
    std::uint64_t b = bits(random);
    double d;
    std::memcpy(&d, &b, sizeof d);
    if (!std::isfinite(d)) continue;
    std::string text = GeneralNumber(d);
    std::size_t used = 0;
    double back = ReadLeadingNumber(text, &used);
    ASSERT_EQ(used, text.size()) << text;
    ASSERT_LE(std::fabs(back - d),
              std::fabs(d) * 5.2e-15 + std::numeric_limits<double>::denorm_min())
        << text;
    ASSERT_EQ(GeneralNumber(back), text);
  }
  // Values with short texts come back exactly.
  for (double d : {0.1, -2.75, 1e-300, 6.02214076e23, 4.9e-324, 1.7976931348623e308})
    EXPECT_EQ(ReadLeadingNumber(GeneralNumber(d)), d) << GeneralNumber(d);
}

struct PatternCase {
  double value;
  const char* pattern;
  const char* text;
};

TEST(FormatPattern, Patterns) {
  const PatternCase cases[] = {
      {0.5, "##.000", ".500"},
      {-0.5, "##.000", "-.500"},
      {12.3456, "##.000", "12.346"},
      {123.4, "##.000", "123.400"},  // the integer part is never cut
      {0.0, "##.000", ".000"},
      {-0.0001, "##.000", ".000"},  // no minus sign on a value that shows as zero
      {-0.0005, "##.000", "-.001"},
      {0.9996, "##.000", "1.000"},
      {99.9996, "##.000", "100.000"},
      {1.0005, "##.000", "1.000"},  // the double lies just below the half
      {0.0625, "##.000", ".063"},   // an exact half goes away from zero
      {-0.0625, "##.000", "-.063"},
      {2.5, "###", "3"},
      {-2.5, "###", "-3"},
      {7.0, "###", "7"},
      {1234.0, "###", "1234"},
      {0.0, "###", "0"},
      {0.4, "###", "0"},
      {1.5, "##########.00000", "1.50000"},
      {-1234.567891, "##########.00000", "-1234.56789"},
      {123456789012.0, "##########.00000", "123456789012.00000"},
      {-76.123456, "#########.000", "-76.123"},
      {3.14159, "###.000", "3.142"},
      {0.5, "0.000", "0.500"},
      {7.0, "000", "007"},
      {0.5, "##.0##", ".5"},
      {0.12345, "##.0##", ".123"},
      {2.0, "##.0##", "2.0"},
      {5.0, "##.", "5."},
      {1267650600228229401496703205376.0, "#.0", "1267650600228229401496703205376.0"},  // 2^100
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatPattern(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

TEST(FormatPattern, HalvesDecidedOnTheExactValue) {
  // Just above the half by an amount far beyond the printed guard digits.
  double above = std::nextafter(0.0005, 1.0);
  double below = std::nextafter(0.0005, 0.0);
  EXPECT_EQ(FormatPattern(above, "##.000"), ".001");
  EXPECT_EQ(FormatPattern(below, "##.000"), ".000");
  double justAbove = std::nextafter(0.5, 1.0);
  EXPECT_EQ(FormatPattern(justAbove, "###"), "1");
  EXPECT_EQ(FormatPattern(std::nextafter(0.5, 0.0), "###"), "0");
}

TEST(FormatPattern, NonFiniteValuesAreNamed) {
  EXPECT_EQ(FormatPattern(std::numeric_limits<double>::quiet_NaN(), "##.000"), "NaN");
  EXPECT_EQ(FormatPattern(-std::numeric_limits<double>::infinity(), "##.000"), "-Inf");
}

TEST(BankersRound, HalvesGoToTheEvenNeighbour) {
  const std::pair<double, std::int64_t> cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-3.5, -4},
      {0.5, 0},
      {1.5, 2},
      {-0.5, 0},
      {2.4, 2},
      {2.6, 3},
      {-2.6, -3},
      {0.49999999999999994, 0},
      {1e15 + 0.5, 1000000000000000},
      {4503599627370497.0, 4503599627370497},
      {7.0, 7},
      {-0.0, 0},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(BankersRound(value), expected) << value;
}

TEST(BankersRound, IndependentOfTheRoundingMode) {
  std::fesetround(FE_UPWARD);
  EXPECT_EQ(BankersRound(2.5), 2);
  EXPECT_EQ(BankersRound(-3.2), -3);
  std::fesetround(FE_TONEAREST);
}

TEST(BankersRound, ClampsWhatDoesNotFit) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(BankersRound(1e30), kMax);
  EXPECT_EQ(BankersRound(9223372036854775808.0), kMax);
  EXPECT_EQ(BankersRound(-1e30), kMin);
  EXPECT_EQ(BankersRound(std::numeric_limits<double>::infinity()), kMax);
  EXPECT_EQ(BankersRound(-std::numeric_limits<double>::infinity()), kMin);
  EXPECT_EQ(BankersRound(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(BankersRound(9223372036854774784.0), 9223372036854774784);  // largest below 2^63
}

TEST(DecimalNumber, PlainDigitsWithALeadingZeroThatReadBack) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{-0.952550000000002, "-0.952550000000002"},
               {2.46016e-3, "0.00246016"},
               {-0.5, "-0.5"},
               {2, "2"},
               {0, "0"},
               {-0.0, "0"},
               {1e20, "100000000000000000000"},
               {std::numeric_limits<double>::infinity(), ""},
               {std::numeric_limits<double>::quiet_NaN(), ""}};
  for (const Case& c : cases) EXPECT_EQ(DecimalNumber(c.value), c.text) << c.value;
  EXPECT_EQ(DecimalNumber(0.299F), "0.299");
  EXPECT_EQ(DecimalNumber(3.810304E-02F), "0.03810304");
}

TEST(RoundedDecimal, RoundsToThePlacesAndDropsTrailingZeros) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {{-4.13391827029467, 6, "-4.133918"},
               {-18.08722 - -17.13467, 5, "-0.95255"},
               {-15.5, 5, "-15.5"},
               {-64.852, 4, "-64.852"},
               {123456789.123456789, 2, "123456789.12"},
               {0.000004, 5, "0"}};
  for (const Case& c : cases) EXPECT_EQ(RoundedDecimal(c.value, c.decimals), c.text) << c.value;
}

TEST(TurnOfDegrees, ExactAtWholeQuarterTurnsAndPiExactBetween) {
  struct Case {
    double degrees, c, s;
  } cases[] = {{0, 1, 0},    {90, 0, 1},   {180, -1, 0},
               {270, 0, -1}, {-90, 0, -1}, {450, 0, 1},
               {-360, 1, 0}, {9e8, 1, 0},  {30, std::sqrt(3.0) / 2, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    const CosSin turn = TurnOfDegrees(c.degrees);
    EXPECT_NEAR(turn.c, c.c, 1e-15);
    EXPECT_NEAR(turn.s, c.s, 1e-15);
    if (c.c == 0 || c.s == 0) {
      EXPECT_EQ(turn.c, c.c);
      EXPECT_EQ(turn.s, c.s);
    }
  }
}

TEST(PrintZoneLine, ItemsStartAtTheNextZone) {
  PrintZoneLine line;
  line.Zoned("C").Zoned(GeneralNumber(1.5f)).Zoned(PrintNumber(-0.25f)).Zoned("x");
  EXPECT_EQ(line.Text(),
            "C             "
            " 1.5          "
            "-.25          "
            "x");
  EXPECT_EQ(line.Line(), line.Text() + "\r\n");
}

TEST(PrintZoneLine, ZoneBoundaries) {
  // An item ending at column 14 is followed by the zone at column 15.
  PrintZoneLine exact;
  exact.Append(std::string(14, 'a')).NextZone().Append("b");
  EXPECT_EQ(exact.Text(), std::string(14, 'a') + "b");
  // One column further pushes the next item to column 29.
  PrintZoneLine longer;
  longer.Append(std::string(15, 'a')).NextZone().Append("b");
  EXPECT_EQ(longer.Text(), std::string(15, 'a') + std::string(13, ' ') + "b");
  // An empty line is already at zone column 1.
  PrintZoneLine empty;
  empty.NextZone().Append("x");
  EXPECT_EQ(empty.Text(), "x");
  PrintZoneLine appended;
  appended.Append("ab").Append("cd").NextZone().NextZone().Append("e");
  EXPECT_EQ(appended.Text(), "abcd" + std::string(10, ' ') + "e");
}

}  // namespace
}  // namespace quorvel
