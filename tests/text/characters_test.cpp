#include "text/characters.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/four_byte_text.h"

namespace tolvane {
namespace {

struct SplitCase {
  std::string text;
  std::vector<Text> characters;
  std::vector<int> starts;
};

class SplitCharactersTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCharactersTest, WalksCharacters) {
  EXPECT_EQ(SplitCharacters(GetParam().text), GetParam().characters);
  EXPECT_EQ(CharacterStarts(GetParam().text), GetParam().starts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCharactersTest,
    testing::Values(SplitCase{"", {}, {}}, SplitCase{"ab", {"a", "b"}, {0, 1}},
                    // 中 then a: the lead byte takes the byte after it.
                    SplitCase{"\xD6\xD0"
                              "a",
                              {"\xD6\xD0", "a"},
                              {0, 2}},
                    // A second byte that looks like an ASCII letter still belongs to its lead byte.
                    SplitCase{"\x81"
                              "Ab",
                              {"\x81"
                               "A",
                               "b"},
                              {0, 2}},
                    // 0x80 and 0xFF count as lead bytes too.
                    SplitCase{"\x80"
                              "a\xFF"
                              "b",
                              {"\x80"
                               "a",
                               "\xFF"
                               "b"},
                              {0, 2}},
                    // A lead byte standing last is a one-byte character.
                    SplitCase{"a\xD6", {"a", "\xD6"}, {0, 1}},
                    SplitCase{"\xD6\xD0\xCE", {"\xD6\xD0", "\xCE"}, {0, 2}}));

INSTANTIATE_TEST_SUITE_P(
    FourByte, SplitCharactersTest,
    testing::Values(
        SplitCase{GB_GRINNING "a", {GB_GRINNING, "a"}, {0, 4}},
        SplitCase{GB_CJK_20000 GB_GRINNING, {GB_CJK_20000, GB_GRINNING}, {0, 4}},
        SplitCase{"\xD6\xD0" GB_GRINNING "\xD6", {"\xD6\xD0", GB_GRINNING, "\xD6"}, {0, 2, 6}},
        // Cut short, the pattern falls back to the double-byte rule.
        SplitCase{"a\x94\x39\xFC", {"a", "\x94\x39", "\xFC"}, {0, 1, 3}},
        SplitCase{"\x81\x30"
                  "a",
                  {"\x81\x30", "a"},
                  {0, 2}},
        // Any byte out of its range keeps two double-byte characters:
        // 0x80 and 0xFF lead no four-byte character, nor does a
        // letter stand in for a digit.
        SplitCase{"\x80\x30\x81\x30", {"\x80\x30", "\x81\x30"}, {0, 2}},
        SplitCase{"\xFF\x30\x81\x30", {"\xFF\x30", "\x81\x30"}, {0, 2}},
        SplitCase{"\x81\x30\xFF\x30", {"\x81\x30", "\xFF\x30"}, {0, 2}},
        SplitCase{"\x81\x30\x81"
                  "A",
                  {"\x81\x30",
                   "\x81"
                   "A"},
                  {0, 2}},
        SplitCase{"\x81\x3A\x81\x30", {"\x81\x3A", "\x81\x30"}, {0, 2}},
        // The walk starts at the first byte: a digit second byte
        // that follows a lead byte's pair starts nothing.
        SplitCase{"\x81\x81\x30\x81\x30", {"\x81\x81", "\x30", "\x81\x30"}, {0, 2, 3}},
        SplitCase{"\x81\x39\xFE\x39\x81", {"\x81\x39\xFE\x39", "\x81"}, {0, 4}}));

// Names built from known characters (ASCII, GBK, four-byte, and at times a
// lead byte standing last) split back into exactly those characters.
TEST(SplitCharactersTest, RecoversTheCharactersANameWasBuiltFrom) {
  std::mt19937 random(20150526);
  const auto byteIn = [&](int low, int high) {
    return static_cast<char>(std::uniform_int_distribution<int>(low, high)(random));
  };
  for (int round = 0; round < 2000; ++round) {
    std::vector<Text> built;
    for (int n = std::uniform_int_distribution<int>(0, 8)(random); n > 0; --n) {
      switch (std::uniform_int_distribution<int>(0, 2)(random)) {
        case 0:
          built.emplace_back(1, byteIn(0x01, 0x7F));
          break;
        case 1: {  // GBK: a second byte in 40-7E or 80-FE, never a digit
          const char trail = byteIn(0x40, 0xFD);
          built.push_back({byteIn(0x81, 0xFE), trail == 0x7F ? '\xFE' : trail});
          break;
        }
        default:
          built.push_back(
              {byteIn(0x81, 0xFE), byteIn(0x30, 0x39), byteIn(0x81, 0xFE), byteIn(0x30, 0x39)});
      }
    }
    if (round % 4 == 0) built.emplace_back(1, byteIn(0x80, 0xFF));
    Text text;
    std::vector<int> starts;
    for (const Text& character : built) {
      starts.push_back(static_cast<int>(text.size()));
      text += character;
    }
    ASSERT_EQ(SplitCharacters(text), built) << testing::PrintToString(text);
    ASSERT_EQ(CharacterStarts(text), starts) << testing::PrintToString(text);
  }
}

// On any bytes at all, the walk is the double-byte walk with each
// four-byte character's two halves joined: nothing else changes.
TEST(SplitCharactersTest, DiffersFromTheDoubleByteWalkOnlyByJoiningFourByteHalves) {
  const auto doubleByteWalk = [](std::string_view text) {
    std::vector<Text> characters;
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t width =
          (static_cast<unsigned char>(text[i]) >= 0x80 && i + 1 < text.size()) ? 2 : 1;
      characters.emplace_back(text.substr(i, width));
      i += width;
    }
    return characters;
  };
  // Lead bytes and digits often, so that four-byte patterns (and near
  // misses) come up in most texts.
  constexpr std::string_view kBytes =
      "\x80\x81\x94\xFC\xFE\xFF"
      "0459:/Aa.";
  std::mt19937 random(20260101);
  std::uniform_int_distribution<std::size_t> pick(0, kBytes.size() - 1);
  std::uniform_int_distribution<int> length(0, 12);
  for (int round = 0; round < 20000; ++round) {
    Text text;
    for (int n = length(random); n > 0; --n) text += kBytes[pick(random)];
    std::vector<Text> halved;
    for (const Text& character : SplitCharacters(text)) {
      if (character.size() == 4) {
        halved.push_back(character.substr(0, 2));
        halved.push_back(character.substr(2));
      } else {
        halved.push_back(character);
      }
    }
    ASSERT_EQ(halved, doubleByteWalk(text)) << testing::PrintToString(text);
  }
}

TEST(CharacterWidthAtTest, ExamplesHold) {
  static_assert(detail::CharacterWidthAt(GB_GRINNING, 0) == 4);
  static_assert(detail::CharacterWidthAt("\x94\x39\xFC", 0) == 2);
  static_assert(detail::CharacterWidthAt("a\xD6", 1) == 1);
  static_assert(detail::CharacterWidthAt("a\xD6", 0) == 1);
  static_assert(detail::CharacterWidthAt("a" GB_GRINNING, 1) == 4);
}

}  // namespace
}  // namespace tolvane
