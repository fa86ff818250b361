#pragma once

#include <sys/stat.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/name_order.h"

namespace tolvane {

// The file system of a Linux machine. Names on disk are UTF-8 and become
// GB18030 Text at this edge; a name that is not valid UTF-8 is never listed,
// only counted (EntrySink::LeaveOut).
// Thread-safe, as FileSystem: what it keeps between calls is the batch's
// open directory, behind one mutex that RenameEntry and LookUp hold for the
// calls made relative to it; every other method keeps nothing.
// Its parts live by concept: file_system.cpp (the batch's directory, names'
// checks, the record), listing.cpp, identities.cpp, renaming.cpp,
// letter_case.cpp, record_location.cpp and folder_check.cpp; Windows'
// side has the same files.
class LinuxFileSystem final : public FileSystem {
 public:
  // recordDirectory, when given, holds the record file instead of the
  // program's directory (tests).
  explicit LinuxFileSystem(std::optional<Text> recordDirectory = {});
  ~LinuxFileSystem() override;
  LinuxFileSystem(const LinuxFileSystem&) = delete;
  LinuxFileSystem& operator=(const LinuxFileSystem&) = delete;

  [[nodiscard]] char DirectorySeparator() const override { return '/'; }

  // Entries ordered as NTFS yields them: by name, compared as UTF-16 code
  // units after simple upper-casing. "*" matches any run of characters, "?"
  // one character, case is ignored, "*.*" matches every name.
  // Enumerate("/d/*.txt") == {{"a.TXT", 0}, {"b.txt", 0}}
  void EnumerateInto(const Text& pathWithPattern, EntrySink& sink) override;
  // One readdir pass, no sorting and no pattern.
  [[nodiscard]] NameBlock ReadNames(const Text& directory,
                                    const std::stop_token& stop = {}) override;
  // The same pass, with each entry's d_ino, its stamp (a look-up per
  // entry, on the caller's thread) and the directory's device; none
  // where the file system may number entries otherwise for lstat (FAT,
  // overlay, FUSE and every other not known to keep them equal).
  [[nodiscard]] std::optional<DirectoryIdentities> ReadIdentities(
      const Text& directory, const NameBlock* wanted) override;
  // The same pass with d_ino alone: no look-up per entry.
  [[nodiscard]] std::optional<DirectoryIdentities> ReadNumbers(const Text& directory) override;

  // True for a folder with case folding (FS_CASEFOLD_FL: ext4, f2fs, tmpfs
  // mounted with casefold) and for anything on FAT or exFAT; where the file
  // system's type does not say (FUSE, network shares), what the folder
  // answers (detail::AnswersToAnotherCase). False when the directory cannot
  // be opened.
  [[nodiscard]] bool IgnoresCase(const Text& directory) override;
  [[nodiscard]] bool EmptiesRenamedFolders(const Text& directory) override;
  // AppendUpperCaseKey: simple upper case, one character at a time. Case
  // folding folds a little more (ß, combining marks), which this misses.
  void AppendCaseKey(std::string_view name, std::string& key) const override {
    AppendUpperCaseKey(name, key);
  }

  // stat, then opendir: what the window asks before it lists a folder.
  [[nodiscard]] FolderCheck CheckListableFolder(const Text& path) override;

  // Directory bit from stat following links (a dangling link is a file);
  // hidden bit for a name that begins with ".".
  [[nodiscard]] std::optional<std::uint32_t> Attributes(const Text& path) override;

  // renameat2 with RENAME_NOREPLACE; over a reservation of the new name
  // where the file system refuses the flag (detail::RenameOverReservation). A target that is the
  // source under another letter case (same inode, one link) is renamed plainly; a target that is
  // another hard link to the source is refused; the very same name is reported renamed, as the
  // kernel does. Holds the directory open for the batch: each rename is then one renameat2 relative
  // to it, with no path to build or walk.
  void BeginRenames(const Text& directory) override;
  void EndRenames() override;

  [[nodiscard]] RenameStatus RenameEntry(const Text& directory, const Text& oldName,
                                         const Text& newName) override;
  // strerror's words, in the user's language where the system has them.
  [[nodiscard]] Text SystemMessage(int systemCode) override;

  // Device and inode from statx, stamped with the inode's generation and
  // birth time (detail::IdentityAt), relative to the batch's directory
  // while one is open; not sure where the file system keeps neither.
  // Unknown when the name cannot be converted or read.
  [[nodiscard]] EntryLookup LookUp(const Text& directory, const Text& name) override;

  // Invalid as RenameEntry refuses; TooLong over NAME_MAX bytes of UTF-8.
  [[nodiscard]] NameFault CheckName(std::string_view name) override;

  // True when path names an entry, a dangling link included.
  [[nodiscard]] bool FileExists(const Text& path) override;

  // A LinuxRecordFile: never through a link, never blocking, regular files
  // only, written in UTF-8.
  [[nodiscard]] std::unique_ptr<RecordFile> OpenRecord(const Text& path) override;

  // The history: appended as the record, read and replaced whole.
  [[nodiscard]] std::unique_ptr<RecordFile> OpenHistory(const Text& path) override;
  [[nodiscard]] FileRead ReadHistory(const Text& path) override;
  [[nodiscard]] bool WriteHistory(const Text& path, const Text& text, bool replace) override;

  // "<ProgramDirectory>/jl.txt", or "jl.txt" in the user's data directory
  // when the program's directory is not writable.
  [[nodiscard]] Text RecordFilePath() override;

  // The directory of /proc/self/exe, without a trailing "/"; "" if unknown.
  [[nodiscard]] static Text ProgramDirectory();

 private:
  // One readdir pass over directory into block, and into identities when
  // given (with their stamps when stamped), ended early by a stop asked for
  // through stop when given; false when the directory cannot be read.
  static bool ReadEveryName(const Text& directory, NameBlock& block,
                            DirectoryIdentities* identities, const std::stop_token* stop = nullptr,
                            bool stamped = true);
  // Reads the matching entries of the directory into order.
  static void ReadDirectory(const Text& pathWithPattern, NameOrder& order);

  // Closes the batch's directory; batchMutex_ held.
  void CloseBatchDirectory();

  const std::optional<Text> recordDirectory_;
  // Guards the batch's directory and names below. Held across a rename or a
  // look-up in that directory, so EndRenames on another thread cannot close
  // the descriptor in use; the batch is the only caller that holds it long.
  std::mutex batchMutex_;
  // Open between BeginRenames and EndRenames, for batchDirectory_ only.
  int batchDirectoryFd_ = -1;
  Text batchDirectory_;
  bool batchGenerations_ = false;  // its file system's handles hold generations
  // The batch's two names in UTF-8, kept for their room between renames.
  std::string batchFrom_;
  std::string batchTo_;
};

namespace detail {

// True when target, found at the name `to` after renameat2 refused with
// EEXIST, is the entry at `from` itself: the very same name, or the name
// under another letter case on a case-insensitive file system (same inode,
// one link, or a folder). Another hard link to the same file is not.
// SameEntry(file with 1 link, same inode, "A.txt", "a.txt") == true
// SameEntry(file with 2 links, same inode, "A.txt", "a.txt") == false
[[nodiscard]] bool SameEntry(const struct stat& source, const struct stat& target,
                             std::string_view from, std::string_view to);

// A case-only change (from and to equal but for letter case) that the
// no-replace rename refused although the target looks like another entry,
// as on a FUSE file system that ignores case and numbers each spelling
// apart: renamed through a free temporary name (CaseStepName) when the
// directory lists from as the only entry matching to ignoring case. A true
// second entry that differs only in case is never touched. Done, refused
// (the entry as it was; TargetExists), or LeftAside when neither the step
// on nor the step back succeeded. between, for tests, runs right after the
// step aside.
[[nodiscard]] RenameStatus RenameCaseThroughFreeName(int directoryFd, const std::string& from,
                                                     const std::string& to,
                                                     const std::function<void()>& between = {});

// Renames from to `to`, both in the directory open as directoryFd, where
// the file system refuses RENAME_NOREPLACE (FUSE mounts of FAT and exFAT,
// network shares; folders on some others): the new name is reserved first
// by an exclusive create, of an empty file (an empty folder for a folder),
// which fails when the name is taken; then, when the name still holds that
// reservation as it was made (same inode, empty), the entry is renamed over
// it. An entry another program put under the name meanwhile, by a rename
// over the reservation or by writing into it, refuses the rename
// (TargetExists) and stays. What no call of these file systems closes:
// an entry moved there in the one system call between that last check and
// the rename would be replaced. A kill before the rename leaves the
// reservation: an empty file or folder under the new name (README). No
// hard link is made: a kill between link and unlink would leave the file
// under two names. A folder where the file system moves none over an empty
// one (FAT through FUSE) is renamed plainly once its reservation is gone:
// such a file system replaces no entry with a folder. between, for tests,
// runs right after the reservation. Its callers refuse folders on fusefat
// first (FolderEmptied), which empties a folder it renames.
[[nodiscard]] RenameStatus RenameOverReservation(int directoryFd, const std::string& from,
                                                 const std::string& to, bool folder,
                                                 const std::function<void()>& between = {});

// Whether the folder open as directoryFd is on a mount that empties a
// folder it renames (fusefat).
[[nodiscard]] bool EmptiesRenamedFolders(int directoryFd);

// The file system type of the mount that holds what is open as fd, as
// /proc/self/mountinfo names it ("ext4", "fuse.fusefat"); empty where it
// cannot be read.
[[nodiscard]] std::string MountTypeOf(int fd);

// Removes the reservation at name when it is still the one made (reserved
// its status) and empty; anything else there stays. True when removed.
bool RemoveReservation(int directoryFd, const std::string& name, const struct stat& reserved,
                       bool folder);

// renameat2 with RENAME_NOREPLACE, through RenameOverReservation where the
// file system refuses the flag: the steps of a case-only change.
[[nodiscard]] RenameStatus RenameWithoutReplacing(int directoryFd, const std::string& from,
                                                  const std::string& to);

// Whether the folder open as directoryFd answers to another spelling of a
// name it holds: a listed name with an ASCII letter, its letters' case
// flipped, looked up. A folder that lists both spellings, or holds no
// name with a letter, tells nothing, and counts as telling case apart.
[[nodiscard]] bool AnswersToAnotherCase(int directoryFd);

// programDirectory when it is writable and not an installed copy's (under
// /usr, /opt, /bin or /sbin), otherwise userDataDirectory, created when
// missing. Both UTF-8.
[[nodiscard]] std::string ChooseRecordDirectory(const std::string& programDirectory,
                                                const std::string& userDataDirectory);

// Makes the directory at path and every missing one above it (mkdir -p).
void MakeDirectories(const std::string& path);

// The program's folder in the user's data directory: "tolvane" under
// XDG_DATA_HOME when that is absolute, else under home's ".local/share"
// (home from the password database when not given); "" when neither is
// known. UserDataDirectory(nullptr, "/home/a") == "/home/a/.local/share/tolvane"
[[nodiscard]] std::string UserDataDirectory(const char* xdgDataHome, const char* home);

}  // namespace detail

}  // namespace tolvane
