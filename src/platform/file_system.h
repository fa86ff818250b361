#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "text/text.h"

namespace tolvane {

// Attribute bits as the listing reads them.
inline constexpr std::uint32_t kAttributeHidden = 2;
inline constexpr std::uint32_t kAttributeDirectory = 16;

// What the file system makes of a name on its own: a name it cannot hold
// at all outranks one that is only too long.
enum class NameFault : std::uint8_t { None, TooLong, Invalid };

struct DirectoryEntry {
  Text name;                     // without the directory
  std::uint32_t attributes = 0;  // kAttribute* bits
};

// Everything the core needs from the file system. Paths and names are Text;
// the implementation converts at its edge.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The separator that ends a chosen directory ('/' on Linux).
  [[nodiscard]] virtual char DirectorySeparator() const = 0;

  // Entries of the directory part of pathWithPattern whose names match its
  // last component (a wildcard), in the platform's stable order, each with
  // its attributes. "." and ".." never appear. Unreadable directory: none.
  [[nodiscard]] virtual std::vector<DirectoryEntry> Enumerate(const Text& pathWithPattern) = 0;

  // Attributes of a path, or nothing when they cannot be read.
  [[nodiscard]] virtual std::optional<std::uint32_t> Attributes(const Text& path) = 0;

  // A batch of renames in directory starts or ends. In between, the
  // implementation may hold the directory open so each rename costs less.
  virtual void BeginRenames(const Text& directory) { static_cast<void>(directory); }
  virtual void EndRenames() {}

  // Renames directory+oldName to directory+newName. Never replaces an
  // existing entry and never leaves the directory: a name that is empty,
  // ".", "..", holds a separator or cannot be converted is refused.
  [[nodiscard]] virtual bool RenameEntry(const Text& directory, const Text& oldName,
                                         const Text& newName) = 0;

  // Whether name can be an entry's name in a directory: Invalid when
  // RenameEntry would refuse it whatever the folder holds (empty, ".", "..",
  // a separator, bytes that do not convert), TooLong when it converts to
  // more bytes than the file system allows in one name.
  // This default knows no limits and no encoding.
  [[nodiscard]] virtual NameFault CheckName(std::string_view name) {
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       name.find(DirectorySeparator()) == std::string_view::npos &&
                       name.find('\0') == std::string_view::npos;
    return plain ? NameFault::None : NameFault::Invalid;
  }

  // True when an entry (file or folder) exists at path.
  [[nodiscard]] virtual bool FileExists(const Text& path) = 0;

  // Appends text to the file at path in one write, creating it when missing,
  // converted to the system's code page; false when it could not be written.
  [[nodiscard]] virtual bool AppendText(const Text& path, const Text& text) = 0;

  // Where the record file lives: beside the program, or the user's data
  // directory when the program's directory is not writable.
  [[nodiscard]] virtual Text RecordFilePath() = 0;
};

}  // namespace tolvane
