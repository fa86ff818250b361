/*
 * Asks Windows for the text of an error code, trims its end and converts it to Text, giving an
 * empty Text if any step yields nothing.
 */
#include "platform/windows/system_message.h"

#include <windows.h>

#include <string>

#include "platform/windows/names.h"

namespace tolvane::detail {

Text SystemWords(unsigned long error) {
  wchar_t* message = nullptr;
  // With ALLOCATE_BUFFER the system allocates the message and stores its address through the cast
  // pointer; LocalFree releases it.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::wstring words = length > 0 ? std::wstring(message, length) : std::wstring();
  LocalFree(message);
  while (!words.empty() &&
         (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ')) {
    words.pop_back();
  }
  return TextFromWide(words).value_or(Text());
}

}  // namespace tolvane::detail
