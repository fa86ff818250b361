#include "platform/linux/linux_names.h"

namespace tolvane::detail {

bool IsPlainLinuxName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // One pass over the bytes: find_first_of would search the set once per byte.
  for (const char byte : name) {
    if (byte == '/' || byte == '\0') return false;
  }
  return true;
}

}  // namespace tolvane::detail
