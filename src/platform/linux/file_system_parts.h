#pragma once

// What the Linux file system's files share (file_system.cpp, listing.cpp,
// identities.cpp, renaming.cpp, letter_case.cpp, record_location.cpp,
// folder_check.cpp); none of it leaves src/platform/linux.
#include <unistd.h>

#include <string_view>

#include "platform/file_system.h"

namespace tolvane::detail {

// Closes a descriptor when the scope ends.
class UniqueFd {
 public:
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() {
    if (fd_ >= 0) close(fd_);
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  [[nodiscard]] int get() const { return fd_; }
  [[nodiscard]] bool valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

[[nodiscard]] inline bool HasZeroByte(std::string_view text) {
  return text.find('\0') != std::string_view::npos;
}

// A refusal's errno as the row's Result explains it.
[[nodiscard]] RenameStatus RenameFailed(int error);

// Done, or refused with the errno the last call left.
[[nodiscard]] RenameStatus DoneOrErrno(bool done);

// Whether the file system under fd numbers an entry in its directory as
// lstat does, always (identities.cpp).
[[nodiscard]] bool ReadGivesInodes(int fd);

}  // namespace tolvane::detail
