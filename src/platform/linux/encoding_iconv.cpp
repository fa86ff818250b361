// UTF-8 <-> GB18030 with iconv. GB18030 agrees with GBK on every GBK
// character and maps all of Unicode, so a name never loses a character.
#include <errno.h>
#include <iconv.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/encoding.h"

namespace tolvane {
namespace {

constexpr std::string_view kReplacementMark = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// One conversion descriptor per direction and thread, opened on first use:
// iconv_open is far dearer than a conversion of one short name.
class Converter {
 public:
  Converter(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
  ~Converter() {
    if (IsOpen()) iconv_close(descriptor_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  [[nodiscard]] bool IsOpen() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much of input as is valid; the bytes consumed and written
  // are reported through input and output. Returns 0 when all of input
  // converted, otherwise the errno iconv gave (EILSEQ, EINVAL).
  int Convert(std::string_view& input, std::string& output) {
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
    // GB18030 takes at most two bytes per UTF-8 byte and UTF-8 at most two
    // per GB18030 byte, so one buffer of twice the size suffices; E2BIG is
    // still handled in case a table says otherwise.
    std::size_t written = output.size();
    output.resize(written + input.size() * 2 + 8);
    char* in = const_cast<char*>(input.data());  // iconv's signature, never written
    std::size_t inLeft = input.size();
    int error = 0;
    while (inLeft > 0) {
      char* out = output.data() + written;
      std::size_t outLeft = output.size() - written;
      const std::size_t result = iconv(descriptor_, &in, &inLeft, &out, &outLeft);
      written = output.size() - outLeft;
      if (result != static_cast<std::size_t>(-1)) break;
      if (errno == E2BIG) {
        output.resize(output.size() * 2);
        continue;
      }
      error = errno;
      break;
    }
    output.resize(written);
    input.remove_prefix(input.size() - inLeft);
    return error;
  }

 private:
  iconv_t descriptor_;
};

Converter& ToGb18030() {
  thread_local Converter converter("GB18030", "UTF-8");
  return converter;
}

Converter& ToUtf8() {
  thread_local Converter converter("UTF-8", "GB18030");
  return converter;
}

[[nodiscard]] bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char byte) { return (static_cast<unsigned char>(byte) & 0x80U) == 0; });
}

// Strict conversion: the whole input or nothing.
[[nodiscard]] std::optional<std::string> ConvertAll(Converter& converter, std::string_view input) {
  if (IsAscii(input)) return std::string(input);
  if (!converter.IsOpen()) return std::nullopt;
  std::string output;
  if (converter.Convert(input, output) != 0) return std::nullopt;
  return output;
}

}  // namespace

std::optional<Text> TextFromUtf8(std::string_view utf8) { return ConvertAll(ToGb18030(), utf8); }

std::optional<std::string> Utf8FromText(std::string_view text) {
  return ConvertAll(ToUtf8(), text);
}

std::string DisplayUtf8FromText(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  Converter& converter = ToUtf8();
  std::string output;
  while (!text.empty()) {
    if (!converter.IsOpen() || converter.Convert(text, output) == 0) break;
    // One mark for the character that does not convert, as the double-byte
    // walk counts it: a lead byte takes the byte after it along.
    output += kReplacementMark;
    const bool lead = (static_cast<unsigned char>(text.front()) & 0x80U) != 0;
    text.remove_prefix(lead && text.size() >= 2 ? 2 : 1);
  }
  if (!converter.IsOpen()) output += kReplacementMark;
  return output;
}

}  // namespace tolvane
