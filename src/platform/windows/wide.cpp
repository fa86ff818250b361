#include "platform/windows/wide.h"

#include "platform/encoding.h"

namespace tolvane::detail {

// wchar_t is UTF-16 on Windows; the units are copied, not reinterpreted.
std::optional<std::wstring> WideFromText(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  const auto utf16 = Utf16FromText(text);
  if (!utf16) return std::nullopt;
  return std::wstring(utf16->begin(), utf16->end());
}

std::optional<Text> TextFromWide(std::wstring_view wide) {
  const std::u16string utf16(wide.begin(), wide.end());
  return TextFromUtf16(utf16);
}

}  // namespace tolvane::detail
