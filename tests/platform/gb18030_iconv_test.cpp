// The codec against glibc's iconv on all of Unicode, both ways: the tables
// it was generated from, and the Linux encoding seam, agree everywhere but
// on the entries where the codec follows GB18030-2022, listed here.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "gb18030_codes.h"
#include "host_iconv.h"
#include "platform/encoding.h"
#include "platform/gb18030.h"

namespace tolvane {
namespace {

using Iconv = host_iconv::Converter;
using host_iconv::Utf32;

// The sequences the codec decodes otherwise than glibc: {bytes, code point}.
const std::map<std::string, char32_t> kDecodedOtherwise = {
    // Two-byte codes kept on private use; glibc gives supplementary
    // characters that have four-byte codes of their own.
    {"\xFE\x51", 0xE816},
    {"\xFE\x52", 0xE817},
    {"\xFE\x53", 0xE818},
    {"\xFE\x6C", 0xE831},
    {"\xFE\x76", 0xE83B},
    {"\xFE\x91", 0xE855},
    // Four-byte codes of the private-use code points whose two-byte codes
    // went to standard characters; glibc decodes none of them.
    {"\x84\x31\x82\x36", 0xE78D},
    {"\x84\x31\x82\x38", 0xE78E},
    {"\x84\x31\x82\x37", 0xE78F},
    {"\x84\x31\x82\x39", 0xE790},
    {"\x84\x31\x83\x30", 0xE791},
    {"\x84\x31\x83\x31", 0xE792},
    {"\x84\x31\x83\x32", 0xE793},
    {"\x84\x31\x83\x33", 0xE794},
    {"\x84\x31\x83\x34", 0xE795},
    {"\x84\x31\x83\x35", 0xE796},
    {"\x82\x35\x90\x37", 0xE81E},
    {"\x82\x35\x90\x38", 0xE826},
    {"\x82\x35\x90\x39", 0xE82B},
    {"\x82\x35\x91\x30", 0xE82C},
    {"\x82\x35\x91\x31", 0xE832},
    {"\x82\x35\x91\x32", 0xE843},
    {"\x82\x35\x91\x33", 0xE854},
    {"\x82\x35\x91\x34", 0xE864},
};

// The code points the codec encodes otherwise than glibc: the 24 above, which
// glibc cannot encode, and the six that glibc encodes to FE51 ... FE91 and
// the codec to their own four-byte codes.
std::map<char32_t, std::string> EncodedOtherwise() {
  std::map<char32_t, std::string> codes = {
      {0x20087, "\x95\x32\x90\x31"}, {0x20089, "\x95\x32\x90\x33"}, {0x200CC, "\x95\x32\x97\x30"},
      {0x215D7, "\x95\x36\xB9\x37"}, {0x2298F, "\x96\x30\xBA\x35"}, {0x241FE, "\x96\x35\xB6\x30"}};
  for (const auto& [bytes, codePoint] : kDecodedOtherwise) codes[codePoint] = bytes;
  return codes;
}

TEST(Gb18030AgainstIconv, EncodesEveryCodePointAlikeButTheListedOnes) {
  Iconv encode("GB18030", "UTF-32BE");
  const std::map<char32_t, std::string> otherwise = EncodedOtherwise();
  ASSERT_EQ(otherwise.size(), 30U);
  std::string ours;
  for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) continue;
    ours.clear();
    const bool encoded = gb18030::Append(codePoint, ours);
    const auto theirs = encode(Utf32(codePoint));
    if (const auto listed = otherwise.find(codePoint); listed != otherwise.end()) {
      ASSERT_EQ(ours, listed->second) << std::hex << static_cast<unsigned>(codePoint);
      ASSERT_NE(theirs, ours) << "glibc now agrees; the entry is no exception";
      continue;
    }
    ASSERT_EQ(encoded ? std::optional(ours) : std::nullopt, theirs)
        << std::hex << static_cast<unsigned>(codePoint);
  }
}

TEST(Gb18030AgainstIconv, DecodesEverySequenceAlikeButTheListedOnes) {
  Iconv decode("UTF-32BE", "GB18030");
  testing::ForEachGb18030Code([&](std::string_view code) {
    const gb18030::Decoded ours = gb18030::DecodeFirst(code);
    const auto theirs = decode(code);
    const auto ourUtf32 =
        ours.length == code.size() ? std::optional(Utf32(ours.codePoint)) : std::nullopt;
    const auto lead = static_cast<unsigned char>(code[0]);
    const bool mayBeListed = lead == 0xFE || lead == 0x84 || lead == 0x82;
    if (const auto listed =
            mayBeListed ? kDecodedOtherwise.find(std::string(code)) : kDecodedOtherwise.end();
        listed != kDecodedOtherwise.end()) {
      ASSERT_EQ(ourUtf32, Utf32(listed->second)) << code;
      ASSERT_NE(theirs, ourUtf32) << "glibc now agrees; the entry is no exception";
      return;
    }
    ASSERT_EQ(ourUtf32, theirs) << code;
  });
}

// The seam's UTF-8 functions over whole names, against iconv.
TEST(Gb18030AgainstIconv, ConvertsNamesAlike) {
  Iconv toText("GB18030", "UTF-8");
  Iconv toUtf8("UTF-8", "GB18030");
  for (const std::string utf8 : {"a.txt", "中文.txt", "€é", "\xC2\x80", "😀x", "ḿ", "\uFE10",
                                 "\xF4\x8F\xBF\xBF", "\xED\xA0\x80", "\xFF"}) {
    EXPECT_EQ(TextFromUtf8(utf8), toText(utf8)) << utf8;
    if (const auto text = toText(utf8)) {
      EXPECT_EQ(Utf8FromText(*text), toUtf8(*text)) << utf8;
    }
  }
}

}  // namespace
}  // namespace tolvane
