/*
 * Checks three conversions by table and by direct calls: text to a double, a 32-bit integer to
 * decimal text, and a double to a 32-bit integer. Each table row is handed to a parameterised
 * test, which makes one call and compares exactly, so a result off by the last bit fails. Reading
 * is exercised with plain ASCII and with double-byte input, where full-width digits, signs and
 * points count like their ASCII forms. One test switches the process's numeric locale and puts it
 * back before it checks anything.
 */
#include "text/number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>

namespace tolvane {
namespace {

// Expected where a magnitude is too large for a double, and an input of the truncation cases.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct NumberCase {
  const char* text;
  // Compared with EXPECT_EQ, without tolerance: the parser must yield the same double the compiler
  // makes of the literal. A NaN here could never match, since NaN is unequal to itself.
  double value;
};

// GoogleTest finds this overload through the namespace of NumberCase. It prints the text escaped,
// so GB18030 bytes stay readable in a failure message.
void PrintTo(const NumberCase& c, std::ostream* out) { *out << testing::PrintToString(c.text); }

class TextToNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(TextToNumberTest, ReadsLeadingNumber) {
  EXPECT_EQ(TextToNumber(GetParam().text), GetParam().value);
}

// Reading stops at the first character that cannot continue the number, and no number at all gives
// 0: "1.2.3" is 1.2 and "0x10" is 0. Range is judged on the whole value, not on the exponent
// alone: 0.001e309 is 1e306 and fits, while 234.5e306 is 2.345e308, above the largest double, and
// becomes infinity.
INSTANTIATE_TEST_SUITE_P(
    Ascii, TextToNumberTest,
    testing::Values(
        NumberCase{"12", 12}, NumberCase{"12abc", 12}, NumberCase{"", 0}, NumberCase{"   ", 0},
        NumberCase{"abc", 0}, NumberCase{"3.5", 3.5}, NumberCase{".5", 0.5}, NumberCase{"5.", 5},
        NumberCase{".", 0}, NumberCase{"-.5", -0.5}, NumberCase{"-7", -7}, NumberCase{"+5", 5},
        NumberCase{"-", 0}, NumberCase{"- 5", 0}, NumberCase{"1.2.3", 1.2},
        NumberCase{" \t\n\v\f\r5", 5}, NumberCase{"1e3", 1000}, NumberCase{"1E3", 1000},
        NumberCase{"1d3", 1000}, NumberCase{"1D3", 1000}, NumberCase{"1.5e2", 150},
        NumberCase{"1e-2", 0.01}, NumberCase{"1e+2", 100},
        // An exponent letter without digits is not part of the number.
        NumberCase{"1e", 1}, NumberCase{"1e+", 1}, NumberCase{"1day", 1}, NumberCase{".e3", 0},
        NumberCase{"1,000", 1}, NumberCase{"0x10", 0}, NumberCase{"inf", 0}, NumberCase{"nan", 0},
        NumberCase{"1e999", kInfinity}, NumberCase{"-1e999", -kInfinity}, NumberCase{"1e-999", 0},
        NumberCase{"234.5e306", kInfinity}, NumberCase{"0.001e309", 1e306},
        NumberCase{"0.0001e-320", 0}, NumberCase{"0e999", 0},
        NumberCase{"1e99999999999999999999", kInfinity}, NumberCase{"0.99999995", 0.99999995},
        NumberCase{"247.00000005", 247.00000005}, NumberCase{"007", 7}));

// A byte pair is read as one character, so the 0x35 after 0x81 is no digit 5. Literals are split
// where a digit follows an escape, because "\xE53" would be taken as one hex escape.
INSTANTIATE_TEST_SUITE_P(DoubleByte, TextToNumberTest,
                         testing::Values(NumberCase{"\xA3\xB1\xA3\xB2", 12},           // １２
                                         NumberCase{"1\xA3\xB2", 12},                  // 1２
                                         NumberCase{"\xA3\xAD\xA3\xB7", -7},           // －７
                                         NumberCase{"\xA3\xAB\xA3\xB5", 5},            // ＋５
                                         NumberCase{"\xA3\xB1\xA3\xAE\xA3\xB5", 1.5},  // １．５
                                         NumberCase{"1\xA3\xE5"
                                                    "3",
                                                    1000},  // 1ｅ3
                                         NumberCase{"\xA1\xA1"
                                                    "42",
                                                    42},  // ideographic space, then 42
                                         NumberCase{"\xA1\xA1\xA3\xB4\xA3\xB2",
                                                    42},  // ideographic space, then ４２
                                         NumberCase{"\xA3\xB1\xA3\xAC\xA3\xB0", 1},  // １，０
                                         NumberCase{"\xA3", 0},      // a lead byte standing last
                                         NumberCase{"\x81\x35", 0},  // 5 here is a second byte
                                         NumberCase{"7\x81\x35", 7},
                                         NumberCase{"\xD6\xD0"
                                                    "5",
                                                    0}));

// The number syntax is fixed: a user locale with a decimal comma must not
// change how "3.5" reads.
TEST(TextToNumberLocaleTest, IgnoresDecimalCommaLocale) {
  // A null name only queries. The copy is needed because later setlocale calls may overwrite the
  // returned string.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  const char* chosen = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE"}) {
    // Locale names differ between systems. A failed call returns null and leaves the locale as it
    // was, so the skip below has nothing to restore.
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
  // A reader that followed the locale would stop at the point and give 3.
  const double value = TextToNumber("3.5");
  const double fraction = TextToNumber("0.99999995");
  // The locale belongs to the whole process, so it is restored before the checks and other tests
  // do not inherit it.
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_EQ(value, 3.5) << chosen;
  EXPECT_EQ(fraction, 0.99999995) << chosen;
}

TEST(NumberToTextTest, FormatsLikePercentD) {
  EXPECT_EQ(NumberToText(0), "0");
  EXPECT_EQ(NumberToText(-5), "-5");
  EXPECT_EQ(NumberToText(100), "100");
  EXPECT_EQ(NumberToText(std::numeric_limits<std::int32_t>::max()), "2147483647");
  // The smallest value has no positive counterpart in 32 bits, so negating it before writing the
  // digits would overflow.
  EXPECT_EQ(NumberToText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

struct TruncateCase {
  double value;
  // Signed, so a kept bit 31 shows up as a negative number.
  std::int32_t expected;
};

class TruncateToIntegerTest : public testing::TestWithParam<TruncateCase> {};

TEST_P(TruncateToIntegerTest, DropsFractionAndKeepsLow32Bits) {
  EXPECT_EQ(TruncateToInteger(GetParam().value), GetParam().expected);
}

// Truncation goes toward zero: -2.9 gives -2, not -3. Larger values wrap modulo 2^32: 4294967301
// is 2^32 + 5 and gives 5, and 2157997851 - 4294967296 gives -2136969445. Infinities and NaN have
// no low bits to keep and give 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TruncateToIntegerTest,
    testing::Values(TruncateCase{2.9, 2}, TruncateCase{-2.9, -2}, TruncateCase{0.99999995, 0},
                    TruncateCase{-0.00000005, 0}, TruncateCase{247.00000005, 247},
                    TruncateCase{2147483647.0, 2147483647},
                    TruncateCase{2147483648.0, std::numeric_limits<std::int32_t>::min()},
                    TruncateCase{4294967301.0, 5}, TruncateCase{2157997851.0, -2136969445},
                    TruncateCase{kInfinity, 0}, TruncateCase{-kInfinity, 0},
                    TruncateCase{std::numeric_limits<double>::quiet_NaN(), 0}));

}  // namespace
}  // namespace tolvane
