/*
 * Checks TextBetween in two ways: against a table of hand-written cases, and against a small
 * second implementation fed with random bytes. Both take a byte with its high bit set as the first
 * half of a two-byte character, so a delimiter in the second half does not count. In the random
 * test each text is searched with four bracket pairs, and each result also goes to TextToNumber,
 * which must not give NaN.
 */
#include "announce/text_between.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "text/number.h"

namespace tolvane {
namespace {

struct BetweenCase {
  const char* name;
  std::string text;
  std::string open;
  std::string close;
  std::string expected;
};

class TextBetweenTest : public ::testing::TestWithParam<BetweenCase> {};

TEST_P(TextBetweenTest, TakesTheBytesBetweenTheFirstPair) {
  const BetweenCase& c = GetParam();
  EXPECT_EQ(TextBetween(c.text, c.open, c.close), c.expected);
}

// In CloseInsideDoubleByte, 0x81 takes the ")" after it as its second half, so the search passes
// on to the last ")" and the result keeps both bytes. A missing pair and an empty span both give
// "", so the result cannot tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextBetweenTest,
    ::testing::Values(
        BetweenCase{"Plain", "(abc)", "(", ")", "abc"}, BetweenCase{"Empty", "", "(", ")", ""},
        BetweenCase{"NoOpen", "abc)", "(", ")", ""}, BetweenCase{"OpenLast", "abc(", "(", ")", ""},
        BetweenCase{"NoClose", "(abc", "(", ")", ""},
        BetweenCase{"CloseAtOnce", "()x)", "(", ")", ""},
        BetweenCase{"CloseBeforeOpenPassedOver", ")(b)", "(", ")", "b"},
        BetweenCase{"ReversedPairOnly", ")x(", "(", ")", ""},
        BetweenCase{"NoNesting", "(a(b)", "(", ")", "a(b"},
        BetweenCase{"FirstPairWins", "x(a)(b)", "(", ")", "a"},
        BetweenCase{"SameDelimiterBothSides", "|a|b|", "|", "|", "a"},
        // 0x81 0x28: the "(" is the second byte of a double-byte character.
        BetweenCase{"OpenInsideDoubleByte", "\x81(a)", "(", ")", ""},
        BetweenCase{"OpenAfterDoubleByte", "\x81(a)(b)", "(", ")", "b"},
        BetweenCase{"CloseInsideDoubleByte", "(\x81)x)", "(", ")", "\x81)x"},
        BetweenCase{"DoubleByteContent", "(\xB9\xAB\xB8\xE6)", "(", ")", "\xB9\xAB\xB8\xE6"},
        BetweenCase{"LeadByteLast", "(ab\xB0", "(", ")", ""},
        BetweenCase{"LongDelimiters", "<!--x-->", "<!--", "-->", "x"},
        BetweenCase{"LongOpenMissing", "abcdef)", "<!--", ")", ""},
        BetweenCase{"EmptyOpenStartsAtTheStart", "ab)c", "", ")", "ab"},
        BetweenCase{"EmptyCloseGivesNothing", "(abc", "(", "", ""}),
    [](const ::testing::TestParamInfo<BetweenCase>& info) { return info.param.name; });

// An independent reading of the same contract for one-byte delimiters: walk
// the characters, find the first open at a boundary, then the first close.
std::optional<std::size_t> FirstAtBoundary(std::string_view text, char byte) {
  // A lead byte at the very end moves i one past the size, which still ends the loop. For "(" in
  // "\x81(a)(b)", i goes 0, 2, 3, 4 and 4 is returned.
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == byte) return i;
    i += (static_cast<unsigned char>(text[i]) & 0x80U) != 0 ? 2 : 1;
  }
  return std::nullopt;
}

// The search for close starts after open, so equal delimiters work: "|a|b|" gives openAt 0, rest
// "a|b|", closeAt 1 and "a".
std::string ExpectedBetween(std::string_view text, char open, char close) {
  const auto openAt = FirstAtBoundary(text, open);
  if (!openAt) return {};
  const std::string_view rest = text.substr(*openAt + 1);
  const auto closeAt = FirstAtBoundary(rest, close);
  if (!closeAt) return {};
  return std::string(rest.substr(0, *closeAt));
}

// Bytes that matter here come often; any byte at all can come.
std::string RandomText(std::mt19937& random) {
  static constexpr std::string_view kInteresting = "()<>[]{}0123456789.eEdD+- \t";
  std::uniform_int_distribution<int> length(0, 40);
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::uniform_int_distribution<std::size_t> interesting(0, kInteresting.size() - 1);
  std::uniform_int_distribution<int> digit(0, 9);
  std::string text;
  // n counts steps, not bytes: a full-width digit adds two, so 40 steps can give up to 80 bytes.
  for (int n = length(random); n > 0; --n) {
    switch (kind(random)) {
      case 0:
        text += static_cast<char>(anyByte(random));
        break;
      case 1:  // a full-width digit
        text += '\xA3';
        text += static_cast<char>(0xB0 + digit(random));
        break;
      case 2:  // a lead byte, paired with whatever comes next
        text += static_cast<char>(0x80 + anyByte(random) / 2);
        break;
      default:
        text += kInteresting[interesting(random)];
    }
  }
  return text;
}

TEST(TextBetweenRandomTest, AgreesWithTheCharacterWalkOnArbitraryBytes) {
  constexpr std::pair<char, char> kPairs[] = {{'(', ')'}, {'<', '>'}, {'[', ']'}, {'{', '}'}};
  // The fixed seed makes a failing case number repeatable with the same standard library.
  std::mt19937 random(20150526);
  for (int i = 0; i < 5000; ++i) {
    const std::string text = RandomText(random);
    for (const auto& [open, close] : kPairs) {
      const Text between = TextBetween(text, std::string(1, open), std::string(1, close));
      ASSERT_EQ(between, ExpectedBetween(text, open, close)) << "case " << i;
      // A found pair costs at least two bytes, so the result is strictly shorter than the text;
      // the max lets an empty text pass as 0 < 1.
      ASSERT_LT(between.size(), std::max<std::size_t>(text.size(), 1)) << "case " << i;
      ASSERT_FALSE(std::isnan(TextToNumber(between))) << "case " << i;
    }
  }
}

}  // namespace
}  // namespace tolvane
