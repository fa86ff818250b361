#pragma once

// What the Linux file system's files share (file_system.cpp, listing.cpp,
// identities.cpp, renaming.cpp, letter_case.cpp, record_location.cpp,
// folder_check.cpp); none of it leaves src/platform/linux.
#include <unistd.h>

#include <optional>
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

// The identity of name in the directory open as directoryFd (or a path
// from AT_FDCWD), not following a link: statx's device and inode number,
// stamped with the file handle's bytes where generations says they hold
// the inode's generation (KeepsGenerations) and with the birth time; not
// sure where the file system gives neither. Nothing when it cannot be read, errno telling
// why (identities.cpp).
[[nodiscard]] std::optional<EntryIdentity> IdentityAt(int directoryFd, const char* name,
                                                      bool generations);

// IdentityAt(directoryFd, name, true) in two system calls, asked by name:
// the same identity unless the entry is renamed meanwhile. (identities.cpp)
[[nodiscard]] std::optional<EntryIdentity> IdentityByName(int directoryFd, const char* name);

// The disk file systems that keep inode numbers on disk and give every new
// inode a generation of its own, and tmpfs: their readdir numbers entries
// as lstat does, and their file handles hold the generation. (identities.cpp)
[[nodiscard]] bool KeepsGenerations(long fileSystemType);

}  // namespace tolvane::detail
