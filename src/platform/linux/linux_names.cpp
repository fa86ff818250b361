#include "platform/linux/linux_names.h"

namespace tolvane::detail {

bool IsPlainLinuxName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

}  // namespace tolvane::detail
