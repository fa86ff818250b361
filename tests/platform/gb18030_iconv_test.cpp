// The codec against glibc's iconv on all of Unicode, both ways: the tables
// it was generated from, and the Linux encoding seam, must agree.
#include <gtest/gtest.h>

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

TEST(Gb18030AgainstIconv, EncodesEveryCodePointAlike) {
  Iconv encode("GB18030", "UTF-32BE");
  std::string ours;
  for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) continue;
    ours.clear();
    const bool encoded = gb18030::Append(codePoint, ours);
    const auto theirs = encode(Utf32(codePoint));
    ASSERT_EQ(encoded ? std::optional(ours) : std::nullopt, theirs)
        << std::hex << static_cast<unsigned>(codePoint);
  }
}

TEST(Gb18030AgainstIconv, DecodesEverySequenceAlike) {
  Iconv decode("UTF-32BE", "GB18030");
  testing::ForEachGb18030Code([&](std::string_view code) {
    const gb18030::Decoded ours = gb18030::DecodeFirst(code);
    const auto theirs = decode(code);
    const auto ourUtf32 =
        ours.length == code.size() ? std::optional(Utf32(ours.codePoint)) : std::nullopt;
    ASSERT_EQ(ourUtf32, theirs) << code;
  });
}

// The seam's UTF-8 functions over whole names, against iconv.
TEST(Gb18030AgainstIconv, ConvertsNamesAlike) {
  Iconv toText("GB18030", "UTF-8");
  Iconv toUtf8("UTF-8", "GB18030");
  for (const std::string utf8 : {"a.txt", "中文.txt", "€é", "\xC2\x80", "😀x", "ḿ", "\uE816",
                                 "\xF4\x8F\xBF\xBF", "\xED\xA0\x80", "\xFF"}) {
    EXPECT_EQ(TextFromUtf8(utf8), toText(utf8)) << utf8;
    if (const auto text = toText(utf8)) {
      EXPECT_EQ(Utf8FromText(*text), toUtf8(*text)) << utf8;
    }
  }
}

}  // namespace
}  // namespace tolvane
