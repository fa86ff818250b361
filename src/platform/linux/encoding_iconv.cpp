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

// The UTF-8 of every two-byte GB18030 character, read from iconv once: the
// record text and Chinese names are mostly such characters, and a table
// look-up is many times cheaper than iconv per character.
class TwoByteTable {
 public:
  TwoByteTable() {
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
      for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
        if (trail == 0x7F) continue;
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        std::string_view input(pair, 2);
        std::string utf8;
        if (ToUtf8().Convert(input, utf8) != 0 || utf8.empty() || utf8.size() > 3) continue;
        Entry& entry = entries_[Index(lead, trail)];
        entry.length = static_cast<unsigned char>(utf8.size());
        std::copy(utf8.begin(), utf8.end(), entry.bytes);
      }
    }
  }

  // Appends the character's UTF-8; false when the pair is not a two-byte
  // character this table knows (a four-byte form, or not GB18030 at all).
  bool Append(unsigned char lead, unsigned char trail, std::string& output) const {
    if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE || trail == 0x7F) return false;
    const Entry& entry = entries_[Index(lead, trail)];
    if (entry.length == 0) return false;
    output.append(entry.bytes, entry.length);
    return true;
  }

 private:
  struct Entry {
    char bytes[3] = {};
    unsigned char length = 0;
  };
  static std::size_t Index(unsigned lead, unsigned trail) {
    return (lead - 0x81) * 191 + (trail - 0x40);
  }
  Entry entries_[126 * 191];
};

// Text to UTF-8 through the table; nothing when some character needs iconv.
[[nodiscard]] std::optional<std::string> ConvertByTable(std::string_view text) {
  static const TwoByteTable table;
  std::string output;
  output.reserve(text.size() + text.size() / 2);
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      output.push_back(static_cast<char>(byte));
      ++i;
      continue;
    }
    if (i + 1 >= text.size() ||
        !table.Append(byte, static_cast<unsigned char>(text[i + 1]), output))
      return std::nullopt;
    i += 2;
  }
  return output;
}

}  // namespace

std::optional<Text> TextFromUtf8(std::string_view utf8) { return ConvertAll(ToGb18030(), utf8); }

std::optional<std::string> Utf8FromText(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  if (auto converted = ConvertByTable(text)) return converted;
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
