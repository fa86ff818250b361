/*
 * Holds the walk over GB18030 bytes to the general text functions: counting must agree with
 * SplitCharacters, and replacing with FindText and ReplaceText. Fixed numbers stand beside the
 * comparisons, since two functions that share a mistake would still agree. Characters take one,
 * two or four bytes, and a broken four-byte sequence falls back to shorter ones.
 */
#include "rules/character_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "support/four_byte_text.h"
#include "text/characters.h"
#include "text/find.h"

namespace tolvane {
namespace {

TEST(CharacterWalkTest, CountsCharactersLikeSplitCharacters) {
  // Literals are split after an escape when the next letter is a hex digit: "\xD0b" in one piece
  // would read as a single escape.
  for (const std::string_view text : {"", "abc", "\xD6\xD0\xCE\xC4",
                                      "a\xD6\xD0"
                                      "b",
                                      "ab\xD6",
                                      "\x81"
                                      "A",
                                      "\x80\xFF\xFF", GB_GRINNING "a" GB_CJK_20000, "\x94\x39\xFC",
                                      "\x81\x30\x81"
                                      "A"}) {
    EXPECT_EQ(detail::CharacterCount(text), SplitCharacters(text).size())
        << testing::PrintToString(text);
  }
  EXPECT_EQ(detail::CharacterCount(GB_GRINNING "a" GB_CJK_20000), 3U);  // 😀a𠀀
  EXPECT_EQ(detail::CharacterCount("\x94\x39\xFC"), 2U);                // cut short
}

TEST(CharacterWalkTest, OffsetAfterCharactersStopsAtTheEnd) {
  // In bytes this is 1 + 2 + 1 + 1 = 5, so the offsets after 0 to 4 characters are 0, 1, 3, 4 and
  // 5.
  const std::string_view text =
      "a\xD6\xD0"
      "b\xCE";  // a 中 b, then a lead byte standing last
  EXPECT_EQ(detail::OffsetAfterCharacters(text, 0), 0U);
  EXPECT_EQ(detail::OffsetAfterCharacters(text, 1), 1U);
  EXPECT_EQ(detail::OffsetAfterCharacters(text, 2), 3U);
  EXPECT_EQ(detail::OffsetAfterCharacters(text, 3), 4U);
  EXPECT_EQ(detail::OffsetAfterCharacters(text, 4), 5U);
  EXPECT_EQ(detail::OffsetAfterCharacters(text, 200), 5U);
  EXPECT_EQ(detail::OffsetAfterCharacters("", 3), 0U);

  const std::string_view emoji = GB_GRINNING "a" GB_GRINNING;  // 😀a😀
  EXPECT_EQ(detail::OffsetAfterCharacters(emoji, 1), 4U);
  EXPECT_EQ(detail::OffsetAfterCharacters(emoji, 2), 5U);
  EXPECT_EQ(detail::OffsetAfterCharacters(emoji, 3), 9U);
}

// AppendReplaced must agree with FindText and ReplaceText on every pairing,
// the awkward double-byte ones included.
class AppendReplacedTest
    : public testing::TestWithParam<std::tuple<const char*, const char*, bool>> {};

TEST_P(AppendReplacedTest, MatchesFindTextAndReplaceText) {
  const auto [text, sought, ignoreCase] = GetParam();
  // The prefix shows that a match appends to out and that a miss leaves it as it was.
  Text out = "kept>";
  const bool found = detail::AppendReplaced(out, text, sought, "<r>", ignoreCase);
  EXPECT_EQ(found, FindText(text, sought, ignoreCase) != -1);
  // ReplaceText takes its flag the other way round, true for matching case, hence the negation.
  EXPECT_EQ(out, found ? "kept>" + ReplaceText(text, sought, "<r>", !ignoreCase) : "kept>");
}

// 15 texts, 14 sought strings and both case settings make 420 pairings. D0 CE lies across the two
// characters of 中文, and FC 36 is the second half of 😀 (94 39 FC 36), so a plain byte search would
// find both where no character starts.
INSTANTIATE_TEST_SUITE_P(
    Pairs, AppendReplacedTest,
    testing::Combine(testing::Values("", "a", "aaa", "Abc", "PHOTO_photo", "a.b.c",
                                     "\x81"
                                     "Aa",
                                     "x\x81\x41", "\xD6\xD0\xCE\xC4", "ab\xD6", "b\xD6",
                                     "\xD6\xD0"
                                     "a\xD6",
                                     GB_GRINNING "a" GB_GRINNING, GB_CJK_200BA GB_YI_A413,
                                     GB_GRINNING "\xD6"),
                     testing::Values("", "a", "A", "aa", ".", "b", "\x81\x61", "\xD0\xCE",
                                     "\xCE\xC4", "\xD6", "xy", GB_GRINNING, GB_CJK_20000,
                                     "\xFC\x36"),
                     testing::Bool()));

}  // namespace
}  // namespace tolvane
