/*
 * Checks functions that cut a piece out of a text by byte counts, measure it, or give the code of
 * its first byte. The three cutting functions share one row type, each with its own fixture and
 * table, because the same row would mean something different to each. Requests that reach outside
 * the text are expected to give a shorter or empty result.
 */
#include "text/slice.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

struct SliceCase {
  const char* text;
  int start;  // unused by TextLeft and TextRight
  // A byte count. Zero and negative counts both give an empty result.
  int n;
  const char* expected;
};

class TextLeftTest : public testing::TestWithParam<SliceCase> {};
TEST_P(TextLeftTest, TakesFirstBytes) {
  EXPECT_EQ(TextLeft(GetParam().text, GetParam().n), GetParam().expected);
}
// A count beyond the end is cut to what is there: 5 bytes of "abc" are "abc".
INSTANTIATE_TEST_SUITE_P(Cases, TextLeftTest,
                         testing::Values(SliceCase{"abc", 0, 2, "ab"},
                                         SliceCase{"abc", 0, 3, "abc"},
                                         SliceCase{"abc", 0, 5, "abc"}, SliceCase{"abc", 0, 0, ""},
                                         SliceCase{"abc", 0, -1, ""}, SliceCase{"", 0, 3, ""},
                                         // Bytes, not characters: half of a double-byte one.
                                         SliceCase{"\xD6\xD0"
                                                   "a",
                                                   0, 1, "\xD6"}));

class TextRightTest : public testing::TestWithParam<SliceCase> {};
TEST_P(TextRightTest, TakesLastBytes) {
  EXPECT_EQ(TextRight(GetParam().text, GetParam().n), GetParam().expected);
}
// Counted from the end but kept in reading order: 2 bytes of "abc" are "bc".
INSTANTIATE_TEST_SUITE_P(Cases, TextRightTest,
                         testing::Values(SliceCase{"abc", 0, 2, "bc"},
                                         SliceCase{"abc", 0, 3, "abc"},
                                         SliceCase{"abc", 0, 5, "abc"}, SliceCase{"abc", 0, 0, ""},
                                         SliceCase{"abc", 0, -3, ""}, SliceCase{"", 0, 1, ""}));

class TextMidTest : public testing::TestWithParam<SliceCase> {};
TEST_P(TextMidTest, TakesBytesFromPosition) {
  EXPECT_EQ(TextMid(GetParam().text, GetParam().start, GetParam().n), GetParam().expected);
}
// Positions start at 1. A start of 0 or -1 gives nothing and is not moved up to 1. From 3, a count
// of 5 gives just "c", and 4 is already past the end of "abc".
INSTANTIATE_TEST_SUITE_P(Cases, TextMidTest,
                         testing::Values(SliceCase{"abc", 0, 2, ""}, SliceCase{"abc", -1, 2, ""},
                                         SliceCase{"abc", 1, 2, "ab"}, SliceCase{"abc", 3, 5, "c"},
                                         SliceCase{"abc", 3, 1, "c"}, SliceCase{"abc", 4, 1, ""},
                                         SliceCase{"abc", 2, 0, ""}, SliceCase{"abc", 2, -1, ""},
                                         SliceCase{"", 1, 1, ""}));

TEST(TextLengthTest, CountsBytes) {
  EXPECT_EQ(TextLength(""), 0);
  EXPECT_EQ(TextLength("abc"), 3);
  EXPECT_EQ(TextLength("\xD6\xD0\xCE\xC4"), 4);  // 中文
}

TEST(CharCodeTest, ReadsFirstByteSigned) {
  EXPECT_EQ(CharCode(""), 0);
  EXPECT_EQ(CharCode("1x"), 49);
  // The cast keeps the expected value at 0xD6 - 256 = -42 even on platforms where plain char is
  // unsigned.
  EXPECT_EQ(CharCode("\xD6\xD0"), static_cast<signed char>('\xD6'));
  EXPECT_LT(CharCode("\xD6\xD0"), 0);
  // The lowest and highest bytes with the top bit set, 0x80 and 0xFF, pin both ends of the
  // negative range.
  EXPECT_EQ(CharCode("\x80"), -128);
  EXPECT_EQ(CharCode("\xFF"), -1);
  EXPECT_EQ(CharCode("\x7F"), 127);
}

}  // namespace
}  // namespace tolvane
