#include <unistd.h>

#include <stdexcept>

#include "support/platform_facts.h"

namespace tolvane::testing {

std::string RecordBytes(const std::string& utf8) { return utf8; }

std::string RecordTextAsUtf8(const std::string& bytes) { return bytes; }

void MarkHidden(const std::string& utf8Path) {
  const auto slash = utf8Path.rfind('/');
  if (utf8Path.compare(slash == std::string::npos ? 0 : slash + 1, 1, ".") != 0) {
    throw std::logic_error("a hidden name begins with \".\" here: " + utf8Path);
  }
}

bool CanLockFolderAway() { return geteuid() != 0; }

bool KeepsTrailingDots() { return true; }

}  // namespace tolvane::testing
