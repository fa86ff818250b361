// The codec against glibc's iconv on all of Unicode, both ways: the tables
// it was generated from, and the Linux encoding seam, must agree.
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

#include "platform/encoding.h"
#include "platform/gb18030.h"

namespace tolvane {
namespace {

class Iconv {
 public:
  Iconv(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
  ~Iconv() { iconv_close(descriptor_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // The whole input converted, or nothing.
  std::optional<std::string> operator()(std::string_view input) {
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char out[16];
    char* outAt = out;
    std::size_t outLeft = sizeof out;
    if (iconv(descriptor_, &in, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0) {
      return std::nullopt;
    }
    return std::string(out, sizeof out - outLeft);
  }

 private:
  iconv_t descriptor_;
};

std::string Utf32(char32_t codePoint) {
  return {static_cast<char>(codePoint >> 24), static_cast<char>(codePoint >> 16),
          static_cast<char>(codePoint >> 8), static_cast<char>(codePoint)};
}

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
  std::string sequence(4, '\0');
  for (int b0 = 0x80; b0 <= 0xFF; ++b0) {
    sequence[0] = static_cast<char>(b0);
    for (int b1 = 0x30; b1 <= 0xFF; ++b1) {
      sequence[1] = static_cast<char>(b1);
      const bool four = b1 <= 0x39;
      for (int b2 = four ? 0x81 : 0; b2 <= (four ? 0xFE : 0); ++b2) {
        sequence[2] = static_cast<char>(b2);
        for (int b3 = four ? 0x30 : 0; b3 <= (four ? 0x39 : 0); ++b3) {
          sequence[3] = static_cast<char>(b3);
          const std::string_view code(sequence.data(), four ? 4 : 2);
          const gb18030::Decoded ours = gb18030::DecodeFirst(code);
          const auto theirs = decode(code);
          const auto ourUtf32 =
              ours.length == code.size() ? std::optional(Utf32(ours.codePoint)) : std::nullopt;
          ASSERT_EQ(ourUtf32, theirs) << code;
        }
      }
    }
  }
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
