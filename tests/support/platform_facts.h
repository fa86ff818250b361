#pragma once

// What differs between the systems the tests of the real thing run on; one
// implementation file per system, picked in CMake.
#include <string>

namespace tolvane::testing {

// The bytes the record file holds for record text given here in UTF-8:
// UTF-8 on Linux; on Windows the Text's own GB18030 bytes.
// RecordBytes("中") == "中" on Linux, "\xD6\xD0" on Windows
[[nodiscard]] std::string RecordBytes(const std::string& utf8);

// The record file's bytes read back as UTF-8: the inverse of RecordBytes.
// RecordTextAsUtf8("\xD6\xD0") == "中" on Windows
[[nodiscard]] std::string RecordTextAsUtf8(const std::string& bytes);

// Makes the entry at utf8Path hidden. On Linux a hidden name begins with
// ".", and the name must already; on Windows this sets the hidden attribute.
void MarkHidden(const std::string& utf8Path);

// True when taking a folder's read permission away (QFile::setPermissions)
// keeps this test's own user out: false for root on Linux, and on Windows,
// where that call sets the read-only attribute alone.
[[nodiscard]] bool CanLockFolderAway();

// False where the system strips a "." that ends a name (Windows).
[[nodiscard]] bool KeepsTrailingDots();

// Makes the empty folder at utf8Path take names that differ only in letter
// case for one name: on Linux by case folding (chattr +F), which needs a
// file system made with it; on Windows every folder does already. False
// when the file system cannot.
[[nodiscard]] bool MakeCaseIgnoring(const std::string& utf8Path);

}  // namespace tolvane::testing
