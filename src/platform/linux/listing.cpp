// Listing: the entries of a folder in the order NTFS gives them, matched
// by a wildcard, and the plain passes over every name.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/encoding.h"
#include "platform/linux/file_system.h"
#include "platform/linux/file_system_parts.h"
#include "platform/name_order.h"

namespace tolvane {
namespace {

// The directory bit of an entry, following links; a dangling link (or a
// loop of links) is a file. Nothing when the attributes cannot be read;
// vanished then tells whether the entry itself is gone.
[[nodiscard]] std::optional<std::uint32_t> DirectoryBitAt(int directoryFd, const char* name,
                                                          bool* vanished = nullptr) {
  struct stat status {};
  if (fstatat(directoryFd, name, &status, 0) == 0) {
    return S_ISDIR(status.st_mode) ? kAttributeDirectory : 0;
  }
  const int error = errno;
  if (error == ENOENT || error == ENOTDIR || error == ELOOP) {
    if (fstatat(directoryFd, name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISLNK(status.st_mode)) return 0;
    } else if (errno == ENOENT && vanished != nullptr) {
      *vanished = true;
    }
  }
  return std::nullopt;
}

// An entry's attributes as the listing reads them; nothing when the entry
// vanished after readdir named it.
[[nodiscard]] std::optional<std::uint32_t> EntryAttributes(int directoryFd, const dirent& entry) {
  std::uint32_t attributes = entry.d_name[0] == '.' ? kAttributeHidden : 0;
  switch (entry.d_type) {
    case DT_DIR:
      return attributes | kAttributeDirectory;
    case DT_LNK:
    case DT_UNKNOWN: {
      // Unreadable attributes count as hidden, so such an entry is listed
      // only when hidden entries are asked for.
      bool vanished = false;
      const auto directoryBit = DirectoryBitAt(directoryFd, entry.d_name, &vanished);
      if (vanished) return std::nullopt;
      return attributes | directoryBit.value_or(kAttributeHidden);
    }
    default:
      return attributes;
  }
}

}  // namespace

void LinuxFileSystem::EnumerateInto(const Text& pathWithPattern, EntrySink& sink) {
  NameOrder order;
  order.Watch(sink);
  if (!detail::HasZeroByte(pathWithPattern)) ReadDirectory(pathWithPattern, order);
  order.Emit(sink);
}

NameBlock LinuxFileSystem::ReadNames(const Text& directory, const std::stop_token& stop) {
  NameBlock block;
  ReadEveryName(directory, block, nullptr, &stop);
  return block;
}

bool LinuxFileSystem::ReadEveryName(const Text& directory, NameBlock& block,
                                    DirectoryIdentities* identities, const std::stop_token* stop,
                                    bool stamped) {
  const auto utf8 = detail::HasZeroByte(directory) ? std::nullopt : Utf8FromText(directory);
  if (!utf8) return false;
  const int fd = open(utf8->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // The directory's size bounds its names' bytes on the usual file systems;
  // room reserved and never written costs no memory.
  constexpr std::size_t kMostBytes = std::size_t{64} << 20;
  struct stat status {};
  if (fstat(fd, &status) == 0) {
    const std::size_t bytes = std::min(static_cast<std::size_t>(status.st_size), kMostBytes);
    block.bytes.reserve(bytes);
    block.starts.reserve(bytes / 12 + 1);
    if (identities != nullptr) {
      identities->volume = static_cast<std::uint64_t>(status.st_dev);
      identities->files.reserve(bytes / 12);
      if (stamped) identities->stamps.reserve(bytes / 12);
    }
  } else if (identities != nullptr) {
    close(fd);
    return false;
  }
  if (identities != nullptr && !detail::ReadGivesInodes(fd)) {
    close(fd);
    return false;
  }
  DIR* stream = fdopendir(fd);
  if (stream == nullptr) {
    close(fd);
    return false;
  }
  while (const dirent* entry = readdir(stream)) {
    if (stop != nullptr && stop->stop_requested()) break;
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (IsAscii(name)) {
      block.Add(name);
    } else if (const auto text = TextFromUtf8(name)) {
      block.Add(*text);
    } else {
      continue;
    }
    if (identities != nullptr) {
      // A folder may be a mount point or a subvolume, which the read shows
      // by the number of the place it covers; its kind unknown, it may be one.
      const bool plain = entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN;
      std::uint64_t file = plain ? static_cast<std::uint64_t>(entry->d_ino) : 0;
      // The stamp, which readdir does not give: a look-up, on the reader's
      // thread. An entry renamed meanwhile, its number other now, is left
      // to the batch's own look-up.
      std::uint64_t stamp = 0;
      if (file != 0 && stamped) {
        const std::optional<EntryIdentity> told =
            detail::IdentityByName(dirfd(stream), entry->d_name);
        if (told && told->file == file) {
          stamp = told->stamp;
        } else {
          file = 0;
        }
      }
      identities->files.push_back(file);
      if (stamped) identities->stamps.push_back(stamp);
    }
  }
  closedir(stream);
  return true;
}

void LinuxFileSystem::ReadDirectory(const Text& pathWithPattern, NameOrder& order) {
  const auto slash = pathWithPattern.rfind('/');
  const Text directoryText = slash == Text::npos ? Text(".") : pathWithPattern.substr(0, slash + 1);
  const auto directory = Utf8FromText(directoryText);
  const auto patternUtf8 =
      Utf8FromText(slash == Text::npos ? pathWithPattern : pathWithPattern.substr(slash + 1));
  std::u32string pattern;
  if (!directory || !patternUtf8 || !detail::DecodeUtf8(*patternUtf8, pattern) || pattern.empty()) {
    return;
  }

  const int fd = open(directory->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat status {};
  if (fstat(fd, &status) == 0) order.ReserveFor(static_cast<std::size_t>(status.st_size));
  DIR* stream = fdopendir(fd);
  if (stream == nullptr) {
    close(fd);
    return;
  }

  std::u32string codePoints;
  while (const dirent* entry = readdir(stream)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (!order.Read()) break;
    const bool utf8 = detail::DecodeUtf8(name, codePoints);
    if (!utf8) detail::DecodeUtf8Lossy(name, codePoints);
    if (!detail::WildcardMatches(pattern, codePoints)) continue;
    const auto attributes = EntryAttributes(dirfd(stream), *entry);
    if (!attributes) {
      order.LeaveOut(codePoints, name[0] == '.' ? kAttributeHidden : 0, LeftOutReason::Vanished);
    } else if (!utf8) {
      // Never shown, never touched: no name in the list could stand for it.
      order.LeaveOut(codePoints, *attributes, LeftOutReason::NotUtf8);
    } else {
      order.Add(name, codePoints, *attributes);
    }
  }
  closedir(stream);
}

std::optional<std::uint32_t> LinuxFileSystem::Attributes(const Text& path) {
  if (detail::HasZeroByte(path)) return std::nullopt;
  const auto utf8 = Utf8FromText(path);
  if (!utf8) return std::nullopt;
  const auto directoryBit = DirectoryBitAt(AT_FDCWD, utf8->c_str());
  if (!directoryBit) return std::nullopt;
  const auto slash = path.rfind('/');
  const std::size_t nameStart = slash == Text::npos ? 0 : slash + 1;
  const bool hidden = nameStart < path.size() && path[nameStart] == '.';
  return *directoryBit | (hidden ? kAttributeHidden : 0);
}

}  // namespace tolvane
