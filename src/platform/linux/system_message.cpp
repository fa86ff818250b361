#include "platform/linux/system_message.h"

#include <string.h>

#include "platform/encoding.h"

namespace tolvane::detail {

Text SystemWords(int error) {
  char buffer[256];
  // The GNU strerror_r, safe beside other threads: the message may or may
  // not be put into buffer.
  const char* message = strerror_r(error, buffer, sizeof buffer);
  return TextFromUtf8(message).value_or(Text());
}

}  // namespace tolvane::detail
