// The host's iconv, one code at a time: what the GB18030 tables are made
// from (make_tables.cpp) and checked against (tests/platform).
#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace host_iconv {

class Converter {
 public:
  Converter(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(descriptor_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  [[nodiscard]] bool ok() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

  // The whole of input converted (at most 16 bytes out), or nothing.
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

// A code point as UTF-32BE bytes.
inline std::string Utf32(char32_t codePoint) {
  return {static_cast<char>(codePoint >> 24), static_cast<char>(codePoint >> 16),
          static_cast<char>(codePoint >> 8), static_cast<char>(codePoint)};
}

}  // namespace host_iconv
