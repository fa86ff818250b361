#include "text/find.h"

#include <gtest/gtest.h>

#include "support/four_byte_text.h"

namespace tolvane {
namespace {

struct FindCase {
  const char* text;
  const char* sought;
  bool ignoreCase;
  int first;
  int last;
};

void PrintTo(const FindCase& c, std::ostream* out) {
  *out << testing::PrintToString(c.text) << " sought " << testing::PrintToString(c.sought)
       << (c.ignoreCase ? " ignoring case" : "");
}

class FindTextTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindTextTest, FindsAtCharacterBoundaries) {
  const FindCase& c = GetParam();
  EXPECT_EQ(FindText(c.text, c.sought, c.ignoreCase), c.first);
  EXPECT_EQ(FindTextLast(c.text, c.sought, c.ignoreCase), c.last);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindTextTest,
    testing::Values(
        // Empty sought: 1 for any non-empty text, whatever the flag.
        FindCase{"abc", "", false, 1, 1}, FindCase{"abc", "", true, 1, 1},
        FindCase{"", "", false, -1, -1}, FindCase{"", "a", true, -1, -1},
        FindCase{"ab", "abc", false, -1, -1},
        // Letter case.
        FindCase{"Abc", "a", true, 1, 1}, FindCase{"Abc", "a", false, -1, -1},
        FindCase{"abcABC", "B", true, 2, 5}, FindCase{"abcABC", "B", false, 5, 5},
        // Only A-Z fold: @/` and [/{ sit 0x20 apart but are not letters.
        FindCase{"@[", "`", true, -1, -1}, FindCase{"@[", "{", true, -1, -1},
        // Full-width capital A never matches full-width small a.
        FindCase{"\xA3\xC1", "\xA3\xE1", true, -1, -1},
        // Last occurrence of a dot; occurrences may overlap.
        FindCase{"a.b.c", ".", false, 2, 4}, FindCase{"abc", ".", false, -1, -1},
        FindCase{".abc", ".", false, 1, 1}, FindCase{"aaa", "aa", false, 1, 2},
        // Positions are bytes: 中 then a.
        FindCase{"\xD6\xD0"
                 "a",
                 "a", false, 3, 3},
        // A second byte equal to A is no boundary, whatever the flag.
        FindCase{"\x81"
                 "A",
                 "A", false, -1, -1},
        FindCase{"\x81"
                 "A",
                 "a", true, -1, -1},
        FindCase{"\x81"
                 "AA",
                 "A", false, 3, 3},
        // A dot as a second byte is not the last dot.
        FindCase{"a.\x81.", ".", false, 2, 2},
        // Never across two double-byte characters: 中文 does not hold D0 CE.
        FindCase{"\xD6\xD0\xCE\xC4", "\xD0\xCE", false, -1, -1},
        // Second bytes fold too: 0x41 and 0x61 after the same lead byte.
        FindCase{"x\x81\x41", "\x81\x61", true, 2, 2},
        FindCase{"x\x81\x41", "\x81\x61", false, -1, -1},
        // A lead byte standing last is compared, then the walk ends.
        FindCase{"a\xD6", "\xD6", false, 2, 2}, FindCase{"\xD6", "\xD6", false, 1, 1},
        FindCase{"a\xD6", "b", false, -1, -1}));

INSTANTIATE_TEST_SUITE_P(
    FourByte, FindTextTest,
    testing::Values(
        // Positions stay bytes: 😀 then a.
        FindCase{GB_GRINNING "a", "a", false, 5, 5},
        FindCase{GB_GRINNING GB_GRINNING, GB_GRINNING, true, 1, 5},
        // 𠂺ꐓ and 🇶꣗ hold the bytes of 𠀀 across their boundary: no match.
        FindCase{GB_CJK_200BA GB_YI_A413, GB_CJK_20000, false, -1, -1},
        FindCase{GB_CJK_200BA GB_YI_A413, GB_CJK_20000, true, -1, -1},
        FindCase{"\x94\x39\x95\x32\x82\x36\xFC\x36", GB_CJK_20000, false, -1, -1},
        FindCase{GB_CJK_200BA GB_YI_A413 GB_CJK_20000, GB_CJK_20000, false, 9, 9},
        // Nor a half that looks like a double-byte character, nor a digit
        // inside one: the second half of 😀 is FC 36, the digit 6 its last byte.
        FindCase{GB_GRINNING, "\xFC\x36", false, -1, -1}, FindCase{GB_GRINNING, "6", false, -1, -1},
        FindCase{GB_GRINNING "6", "6", false, 5, 5},
        // Without the whole pattern, the double-byte rule: 81 30 | 81 41.
        FindCase{"\x81\x30\x81"
                 "A",
                 "\x81"
                 "a",
                 true, 3, 3}));

struct ReplaceCase {
  const char* text;
  const char* sought;
  const char* replacement;
  bool caseSensitive;
  const char* expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* out) {
  *out << testing::PrintToString(c.text) << " sought " << testing::PrintToString(c.sought)
       << (c.caseSensitive ? "" : " ignoring case");
}

class ReplaceTextTest : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceTextTest, ReplacesLeftToRight) {
  const ReplaceCase& c = GetParam();
  EXPECT_EQ(ReplaceText(c.text, c.sought, c.replacement, c.caseSensitive), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceTextTest,
    testing::Values(
        // The flag's sense is the opposite of FindText's.
        ReplaceCase{"Abc", "a", "x", false, "xbc"}, ReplaceCase{"Abc", "a", "x", true, "Abc"},
        ReplaceCase{"PHOTO_photo", "photo", "x", false, "x_x"},
        ReplaceCase{"ABC", "b", "x", false, "AxC"},
        // Empty text or sought: unchanged.
        ReplaceCase{"", "a", "x", true, ""}, ReplaceCase{"abc", "", "x", false, "abc"},
        // No overlap and no second look at replaced text.
        ReplaceCase{"aaa", "aa", "b", true, "ba"}, ReplaceCase{"aa", "a", "aa", true, "aaaa"},
        ReplaceCase{"abab", "ab", "", true, ""}, ReplaceCase{"a.b.c", ".", "_", true, "a_b_c"},
        // Second byte equal to a/A is never matched.
        ReplaceCase{"\x81"
                    "Aa",
                    "A", "x", false,
                    "\x81"
                    "Ax"},
        ReplaceCase{"\x81"
                    "Aa",
                    "A", "x", true,
                    "\x81"
                    "Aa"},
        ReplaceCase{"\xD6\xD0\xCE\xC4", "\xD0\xCE", "x", true, "\xD6\xD0\xCE\xC4"},
        ReplaceCase{"\xD6\xD0\xCE\xC4", "\xCE\xC4", "x", true, "\xD6\xD0x"},
        ReplaceCase{"x\x81\x41", "\x81\x61", "y", false, "xy"},
        ReplaceCase{"x\x81\x41", "\x81\x61", "y", true, "x\x81\x41"},
        // A lead byte standing last: dropped by a one-byte scan, kept when a
        // longer sought text stops the scan before it, replaced when sought.
        ReplaceCase{"ab\xD6", "x", "y", true, "ab"},
        ReplaceCase{"ab\xD6", "xy", "z", true, "ab\xD6"},
        ReplaceCase{"ab\xD6", "\xD6", "y", true, "aby"},
        ReplaceCase{"ab\xD6", "b", "y", true, "ay"}));

INSTANTIATE_TEST_SUITE_P(
    FourByte, ReplaceTextTest,
    testing::Values(
        ReplaceCase{GB_GRINNING "a" GB_GRINNING, GB_GRINNING, "x", true, "xax"},
        ReplaceCase{GB_GRINNING "a" GB_GRINNING, "a", "", false, GB_GRINNING GB_GRINNING},
        // Never across a four-byte character's halves or its boundary.
        ReplaceCase{GB_CJK_200BA GB_YI_A413, GB_CJK_20000, "x", true, GB_CJK_200BA GB_YI_A413},
        ReplaceCase{GB_GRINNING, "\xFC\x36", "x", true, GB_GRINNING},
        ReplaceCase{GB_GRINNING "6", "6", "x", true, GB_GRINNING "x"},
        // A one-byte scan copies four-byte characters whole, and still drops
        // a lead byte standing last.
        ReplaceCase{GB_GRINNING "a\xD6", "a", "b", true, GB_GRINNING "b"},
        ReplaceCase{GB_GRINNING "\xD6", "a", "b", true, GB_GRINNING}));

}  // namespace
}  // namespace tolvane
