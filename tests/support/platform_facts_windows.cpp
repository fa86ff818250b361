/*
 * Gives the Windows answers to the same questions, converting record text through the platform's
 * encoding functions and hiding entries by attribute.
 */
#include <windows.h>

#include <filesystem>
#include <stdexcept>

#include "platform/encoding.h"
#include "support/platform_facts.h"

namespace tolvane::testing {

std::string RecordBytes(const std::string& utf8) {
  const auto text = TextFromUtf8(utf8);
  if (!text) throw std::logic_error("not UTF-8: " + utf8);
  return *text;
}

std::string RecordTextAsUtf8(const std::string& bytes) { return DisplayUtf8FromText(bytes); }

void MarkHidden(const std::string& utf8Path) {
  // Built from char8_t so that the path is decoded as UTF-8; plain char would be read in the
  // system's code page.
  const std::filesystem::path path(std::u8string(utf8Path.begin(), utf8Path.end()));
  // Read first, so that the entry's other attributes survive the hiding.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      !SetFileAttributesW(path.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN)) {
    throw std::runtime_error("cannot hide " + utf8Path);
  }
}

bool CanLockFolderAway() { return false; }

bool KeepsTrailingDots() { return false; }

bool MakeCaseIgnoring(const std::string&) { return true; }

}  // namespace tolvane::testing
