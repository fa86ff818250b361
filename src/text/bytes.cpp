/*
 * Copies between text and bytes, cutting only on the way back.
 */
#include "text/bytes.h"

namespace tolvane {

Bytes TextToBytes(std::string_view text) { return Bytes(text); }

Text BytesToText(std::string_view bytes) {
  const auto zero = bytes.find('\0');
  // With no zero byte, npos keeps everything.
  return Text(bytes.substr(0, zero));
}

}  // namespace tolvane
