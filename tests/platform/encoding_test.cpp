/*
 * Checks the conversion between UTF-8 and the program's GB18030 text in both directions. The
 * strict functions refuse a whole string for one bad sequence, whereas the display function
 * converts everything and puts a mark where bytes make no character.
 */
#include "platform/encoding.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

struct RoundTrip {
  std::string utf8;
  Text text;
};

class EncodingRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(EncodingRoundTrip, ConvertsBothWays) {
  EXPECT_EQ(TextFromUtf8(GetParam().utf8), GetParam().text);
  EXPECT_EQ(Utf8FromText(GetParam().text), GetParam().utf8);
  // Utf8Size must agree with the real conversion byte for byte: 中文.txt takes 8 bytes as text but
  // 10 as UTF-8.
  EXPECT_EQ(Utf8Size(GetParam().text), GetParam().utf8.size());
  EXPECT_EQ(DisplayUtf8FromText(GetParam().text), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Names, EncodingRoundTrip,
    ::testing::Values(RoundTrip{"", ""}, RoundTrip{"a.txt", "a.txt"},
                      RoundTrip{"中文.txt", "\xD6\xD0\xCE\xC4.txt"},  // 中文.txt
                      RoundTrip{"€", "\xA2\xE3"},                     // GBK's euro sign
                      RoundTrip{"é", "\xA8\xA6"},
                      RoundTrip{"\xC2\x80", "\x81\x30\x81\x30"},            // U+0080: four bytes
                      RoundTrip{"😀x", "\x94\x39\xFC\x36x"},                 // beyond the BMP
                      RoundTrip{"\xF4\x8F\xBF\xBF", "\xE3\x32\x9A\x35"}));  // U+10FFFF

TEST(TextFromUtf8, RefusesInvalidUtf8) {
  // In turn: a byte that never occurs, a continuation byte without a lead, an overlong form, a
  // surrogate, and a character cut short.
  for (const std::string bad : {"\xFF", "a\x80", "\xC0\xAF", "\xED\xA0\x80", "abc\xE4\xB8"}) {
    EXPECT_EQ(TextFromUtf8(bad), std::nullopt) << bad;
  }
}

TEST(Utf8FromText, RefusesBytesThatAreNotGb18030) {
  const std::string cases[] = {
      "\x94\x39",       // a four-byte character cut after two bytes
      "a\x94\x39\xFC",  // ... after three
      "\x94\x39"
      "b",             // ... with a character after the cut
      "\xD6\xD0\xD6",  // a lead byte standing last
      "\x80",
      "\xFF",      // bytes that start nothing
      "\xA1\x7F",  // a trail byte out of range
  };
  for (const std::string& bad : cases) {
    EXPECT_EQ(Utf8FromText(bad), std::nullopt) << bad;
    EXPECT_EQ(Utf8Size(bad), std::nullopt) << bad;
  }
}

TEST(AppendUtf8FromText, AppendsToWhatTheBufferHolds) {
  std::string utf8 = "x/";
  EXPECT_TRUE(
      AppendUtf8FromText("ab\xD6\xD0"
                         "cd\xCE\xC4"
                         "e",
                         utf8));
  EXPECT_EQ(utf8, "x/ab中cd文e");
  EXPECT_TRUE(AppendUtf8FromText("", utf8));
  EXPECT_EQ(utf8, "x/ab中cd文e");
  utf8.clear();
  // Only the return value is checked; what the buffer holds after a failure is left open here.
  EXPECT_FALSE(AppendUtf8FromText("ab\xD6\xD0\xD6", utf8));
}

TEST(DisplayUtf8FromText, MarksWhatDoesNotConvert) {
  EXPECT_EQ(DisplayUtf8FromText("a\xD6"), "a\uFFFD");
  EXPECT_EQ(DisplayUtf8FromText("\x94\x39"
                                "b"),
            "\uFFFD"
            "b");
  // The bad pair gives one mark, not two, and decoding picks up again at the next lead byte.
  EXPECT_EQ(DisplayUtf8FromText("\xD6\xD0\xA1\x7F\xD6\xD0"), "中\uFFFD中");
}

}  // namespace
}  // namespace tolvane
