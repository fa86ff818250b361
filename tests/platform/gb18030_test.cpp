// The codec on its own, on any platform: scalar values and valid byte
// sequences correspond one to one.
#include "platform/gb18030.h"

#include <gtest/gtest.h>

#include <string>

#include "gb18030_codes.h"
#include "platform/encoding.h"

namespace tolvane {
namespace {

[[nodiscard]] bool IsSurrogate(char32_t codePoint) {
  return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

struct Known {
  char32_t codePoint;
  std::string bytes;
};

class KnownCharacter : public ::testing::TestWithParam<Known> {};

TEST_P(KnownCharacter, EncodesAndDecodes) {
  std::string bytes;
  ASSERT_TRUE(gb18030::Append(GetParam().codePoint, bytes));
  EXPECT_EQ(bytes, GetParam().bytes);
  const gb18030::Decoded decoded = gb18030::DecodeFirst(GetParam().bytes + "x");
  EXPECT_EQ(decoded.codePoint, GetParam().codePoint);
  EXPECT_EQ(decoded.length, GetParam().bytes.size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, KnownCharacter,
    ::testing::Values(Known{U'a', "a"}, Known{U'中', "\xD6\xD0"}, Known{U'€', "\xA2\xE3"},
                      Known{U'丂', "\x81\x40"},            // the first two-byte code
                      Known{0x80, "\x81\x30\x81\x30"},     // the first four-byte code
                      Known{U'ḿ', "\xA8\xBC"},             // moved to two bytes in 2005
                      Known{0xFFFF, "\x84\x31\xA4\x39"},   // the BMP's last
                      Known{0x10000, "\x90\x30\x81\x30"},  // beyond the BMP: a formula
                      Known{U'😀', "\x94\x39\xFC\x36"}, Known{0x10FFFF, "\xE3\x32\x9A\x35"},
                      // Private use as GB18030-2022 keeps it: two bytes, and
                      // U+20087 its own four; four bytes where a standard
                      // character took the two-byte code.
                      Known{0xE816, "\xFE\x51"}, Known{0x20087, "\x95\x32\x90\x31"},
                      Known{0xE78D, "\x84\x31\x82\x36"}, Known{0xE78E, "\x84\x31\x82\x38"},
                      Known{0xFE10, "\xA6\xD9"}, Known{0xE864, "\x82\x35\x91\x34"}));

TEST(Gb18030, RefusesWhatIsNoCharacter) {
  std::string out;
  for (const char32_t bad : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
    EXPECT_FALSE(gb18030::Append(bad, out)) << static_cast<unsigned>(bad);
  }
  EXPECT_EQ(out, "");
  const std::string cases[] = {"",
                               "\x80",
                               "\xFF",
                               "\xD6",
                               "\xA1\x7F",
                               "\xA1\xFF",
                               "\x81\x30",
                               "\x81\x30\x81",
                               "\x81\x30\x30\x30",
                               "\xE3\x32\x9A\x36",  // past U+10FFFF
                               "\xFE\x39\xFE\x39"};
  for (const std::string& bad : cases) EXPECT_EQ(gb18030::DecodeFirst(bad).length, 0U) << bad;
}

// One scalar value, one sequence: every scalar value's code decodes back to
// it, every valid sequence is the code of the scalar value it decodes to,
// and there are as many valid sequences as scalar values.
TEST(Gb18030, ScalarValuesAndSequencesCorrespondOneToOne) {
  std::string bytes;
  for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
    if (IsSurrogate(codePoint)) continue;
    bytes.clear();
    ASSERT_TRUE(gb18030::Append(codePoint, bytes)) << std::hex << static_cast<unsigned>(codePoint);
    const gb18030::Decoded decoded = gb18030::DecodeFirst(bytes);
    ASSERT_EQ(decoded.length, bytes.size()) << std::hex << static_cast<unsigned>(codePoint);
    ASSERT_EQ(decoded.codePoint, codePoint);
  }
  std::size_t sequences = 0x80;  // the single bytes, ASCII, are their own code points
  testing::ForEachGb18030Code([&](std::string_view code) {
    const gb18030::Decoded character = gb18030::DecodeFirst(code);
    if (character.length == 0) return;
    ++sequences;
    ASSERT_EQ(character.length, code.size()) << code;
    bytes.clear();
    ASSERT_TRUE(gb18030::Append(character.codePoint, bytes)) << code;
    ASSERT_EQ(bytes, code);
  });
  EXPECT_EQ(sequences, 0x110000U - 0x800U);
}

TEST(Utf16, ConvertsPairsAndRefusesLoneSurrogates) {
  EXPECT_EQ(TextFromUtf16(u"\u4E2D.txt"), "\xD6\xD0.txt");
  EXPECT_EQ(TextFromUtf16(u"\U0001F600"), "\x94\x39\xFC\x36");
  EXPECT_EQ(TextFromUtf16(u""), "");
  for (const std::u16string& bad : {std::u16string(1, 0xD800), std::u16string(1, 0xDC00),
                                    std::u16string{0xD800, u'a'}, std::u16string{u'a', 0xDBFF}}) {
    EXPECT_EQ(TextFromUtf16(bad), std::nullopt);
  }
  EXPECT_EQ(Utf16FromText("\x94\x39\xFC\x36x"), u"\U0001F600x");
  EXPECT_EQ(Utf16FromText("\xD6"), std::nullopt);
  EXPECT_EQ(Utf16FromText("\x94\x39"), std::nullopt);
}

}  // namespace
}  // namespace tolvane
