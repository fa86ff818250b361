#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/folder_check.h"
#include "text/text.h"

namespace tolvane {

// Attribute bits as the listing reads them: portable values, which each
// system's side translates its own attributes into.
inline constexpr std::uint32_t kAttributeHidden = 2;
inline constexpr std::uint32_t kAttributeDirectory = 16;

// What the file system makes of a name on its own: a name it cannot hold
// at all outranks one that is only too long.
enum class NameFault : std::uint8_t { None, TooLong, Invalid };

// Why a rename was refused, as a failed row's Result explains it.
enum class RenameFault : std::uint8_t {
  None,
  TargetExists,   // an entry of the new name is there
  SourceMissing,  // no entry of the old name is there (any more)
  NoPermission,
  InvalidName,  // a name the system cannot hold, empty included
  NameTooLong,
  InUse,           // another program holds the entry open
  AlreadyRenamed,  // an earlier batch moved the entry; not touched again
  Declined,        // the caller's own check kept it from being tried
  LeftAside,       // moved to CaseStepName(oldName, systemCode) on the way, and
                   // could not be put back: that is its name now
  NoNewName,       // no rule proposed a name; not tried, so no failure of the rename
  ProgramFile,     // the record file or the history: the program's own, never renamed
  FolderEmptied,   // a folder on a file system that loses its entries when renaming
                   // it (fusefat): not tried
  Other,           // see systemCode
};

// The free name a case-only change steps through where the folder refuses
// it directly, attempt counting the names found taken.
// CaseStepName("a.txt", 2) == "a.txt.tolvane-case-2"
[[nodiscard]] inline Text CaseStepName(std::string_view name, int attempt) {
  return Text(name) + ".tolvane-case-" + std::to_string(attempt);
}

// What RenameEntry did: true when the entry now bears the new name.
struct RenameStatus {
  RenameFault fault = RenameFault::None;
  int systemCode = 0;  // the system's error number, for Other

  [[nodiscard]] explicit operator bool() const { return fault == RenameFault::None; }
  friend bool operator==(const RenameStatus&, const RenameStatus&) = default;
};

struct DirectoryEntry {
  Text name;                     // without the directory
  std::uint32_t attributes = 0;  // kAttribute* bits
};

// Which entry a name refers to, as the file system tells entries apart:
// the volume (device) and the file's number on it (inode, file ID), and
// what a new entry given a freed number cannot share. On Windows the file
// ID holds a sequence number that changes when the number is given again,
// so the two suffice. On Linux an inode number is given again at once (ext4
// hands a freed one to the next file made), so a stamp stands beside it:
// the inode's generation (in its file handle) and birth time, as far as
// the file system keeps them; where it keeps neither, the identity is not
// sure: it may be a newcomer's that got the number.
struct EntryIdentity {
  std::uint64_t volume = 0;
  std::uint64_t file = 0;
  std::uint64_t stamp = 0;  // Linux: generation and birth time mixed; 0 where none is kept or needed
  bool sure = true;         // false: the number alone, which reuse could fool
  friend bool operator==(const EntryIdentity&, const EntryIdentity&) = default;
};

// What a name refers to now.
struct EntryLookup {
  enum class State : std::uint8_t {
    Found,    // identity tells the entry
    Missing,  // nothing by that name
    Unknown,  // an entry, or not, but no stable identity to tell it by
  };
  State state = State::Unknown;
  EntryIdentity identity;
};

// The record file, open for appending while a batch runs. Each Append
// reaches the file before it returns, so a batch that is cut short keeps
// the lines of the renames it did.
// Threads: the batch's own. One thread at a time calls it (the batch may
// move from thread to thread, handing it on); it shares nothing with the
// FileSystem that opened it, which may go on serving others.
class RecordFile {
 public:
  virtual ~RecordFile() = default;

  // Appends text, converted to the system's code page, as one whole piece.
  // False when not all of it reached the file (a full disk, a size limit,
  // bytes that do not convert): the file is then cut back to what it held
  // before, and this and every later Append write nothing.
  // Append("\r\nline\r\n") == true, the file ending in "\r\nline\r\n"
  [[nodiscard]] virtual bool Append(const Text& text) = 0;

  // Brings what was appended onto the disk and closes the file. True when
  // every Append succeeded and the flush did too; Append is not called after.
  [[nodiscard]] virtual bool Close() = 0;
};

// Names laid end to end: name k runs from starts[k] to starts[k + 1].
struct NameBlock {
  std::string bytes;
  std::vector<std::uint32_t> starts{0};

  [[nodiscard]] std::size_t Count() const { return starts.size() - 1; }
  [[nodiscard]] std::string_view Name(std::size_t k) const {
    return std::string_view(bytes).substr(starts[k], starts[k + 1] - starts[k]);
  }
  void Add(std::string_view name) {
    bytes += name;
    starts.push_back(static_cast<std::uint32_t>(bytes.size()));
  }
};

// Every entry of one directory as one read of it found them: the names and,
// beside each, the entry's number on the directory's volume, 0 where the
// read gives none to trust (a folder, which may be a mount point whose own
// number the read does not show, or an entry of unknown kind).
struct DirectoryIdentities {
  NameBlock names;
  std::vector<std::uint64_t> files;  // one per name
  // One per name beside files where the system's identities need a stamp
  // (Linux), 0 for an entry whose file system keeps none; empty where the
  // number alone is sure (Windows).
  std::vector<std::uint64_t> stamps;
  std::uint64_t volume = 0;

  // Name k's identity as LookUp tells it; {volume, 0} where the read gives
  // no number to trust.
  [[nodiscard]] EntryIdentity Identity(std::size_t k) const {
    if (files[k] == 0) return {volume, 0};
    if (stamps.empty()) return {volume, files[k]};
    return {volume, files[k], stamps[k], stamps[k] != 0};
  }
};

// Why an enumeration leaves out an entry that its pattern matches.
enum class LeftOutReason : std::uint8_t {
  NotUtf8,            // a name on disk that is not valid UTF-8
  UnpairedSurrogate,  // a UTF-16 name with a surrogate that is not part of a pair
  Vanished,           // gone between reading its name and reading its attributes
  NoWayBack,          // a name with U+FFFD that does not open the entry it was listed
                      // from (Wine's for a Linux name it cannot convert)
};
inline constexpr std::size_t kLeftOutReasonCount = 4;

// Takes the entries of an enumeration one by one, in order.
// Threads: every call comes on the thread that called EnumerateInto, before
// that call returns; a sink that others read while it fills (a progress
// count, a request to stop) makes those parts atomic itself.
class EntrySink {
 public:
  virtual ~EntrySink() = default;
  // Called now and then while the directory is read, before Expect, with
  // how many entries have been read so far; false stops the reading, and
  // the enumeration then hands over nothing (Expect(0) and no entry).
  [[nodiscard]] virtual bool Reading(std::size_t entriesRead) {
    static_cast<void>(entriesRead);
    return true;
  }
  // Called once, before the first entry: at most count entries follow.
  virtual void Expect(std::size_t count) = 0;
  // One entry; name is valid only during the call.
  virtual void Take(std::string_view name, std::uint32_t attributes) = 0;
  // An entry left out, after the entries taken: its name as far as it reads
  // (U+FFFD for what does not), and the attributes that could be read.
  // Such names are never shown and never touched; only counted.
  virtual void LeaveOut(std::string_view shownName, std::uint32_t attributes,
                        LeftOutReason reason) {
    static_cast<void>(shownName);
    static_cast<void>(attributes);
    static_cast<void>(reason);
  }
};

// Collects an enumeration's entries as they come.
struct EntryList final : EntrySink {
  void Expect(std::size_t count) override { entries.reserve(count); }
  void Take(std::string_view name, std::uint32_t attributes) override {
    entries.push_back({Text(name), attributes});
  }
  std::vector<DirectoryEntry> entries;
};

// Everything the core needs from the file system. Paths and names are Text;
// the implementation converts at its edge.
//
// Threads: thread-safe. One FileSystem serves the whole program at once:
// the window's thread, a listing job, the forecast's folder reader, a
// batch and the batch's identity reader. So every method may be called from
// any thread, beside any other call on the same object; each says below
// what it shares. What an implementation keeps between calls (a batch's
// open directory) it guards itself, and it keeps nothing whose loss would
// change an answer. Calls that touch one directory at once see each
// other's changes as the file system orders them: a listing beside a batch
// may find a name before or after its rename, never half of one.
// A wrapper (ForwardingFileSystem) keeps this promise for what it adds.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The separator that ends a chosen directory ('/' on Linux).
  // Any thread; a constant.
  [[nodiscard]] virtual char DirectorySeparator() const = 0;

  // Hands sink the entries of the directory part of pathWithPattern whose
  // names match its last component (a wildcard), in the platform's stable
  // order, each with its attributes, then the entries it leaves out. "."
  // and ".." never appear. Unreadable directory: none. Each system's one
  // listing primitive: a caller that keeps the entries its own way holds no
  // second copy of them.
  // Any thread; shares nothing but sink, which it calls on this thread.
  // EnumerateInto("/d/*.txt", sink) calls sink.Expect(n >= 2), then
  // sink.Take("a.TXT", 0) and sink.Take("b.txt", 0).
  virtual void EnumerateInto(const Text& pathWithPattern, EntrySink& sink) = 0;

  // As EnumerateInto, the entries collected. Any thread; shares nothing.
  // Enumerate("/d/*.txt") == {{"a.TXT", 0}, {"b.txt", 0}}
  [[nodiscard]] std::vector<DirectoryEntry> Enumerate(const Text& pathWithPattern) {
    EntryList collect;
    EnumerateInto(pathWithPattern, collect);
    return std::move(collect.entries);
  }

  // The name of every entry in directory (which ends in the separator),
  // files and folders, hidden or not, in no set order: what a batch's
  // renames there can collide with. Names the system cannot give as Text
  // are left out. A stop asked for through stop ends the read at the next
  // entry, with the names read so far. Any thread; shares nothing.
  // ReadNames("/d/") holds "a.txt", "sub" and ".hidden" in some order.
  [[nodiscard]] virtual NameBlock ReadNames(const Text& directory,
                                            const std::stop_token& stop = {}) {
    struct Collect final : EntrySink {
      explicit Collect(const std::stop_token& stop) : stop(stop) {}
      bool Reading(std::size_t) override { return !stop.stop_requested(); }
      void Expect(std::size_t count) override { block.starts.reserve(count + 1); }
      void Take(std::string_view name, std::uint32_t) override { block.Add(name); }
      const std::stop_token& stop;
      NameBlock block;
    } collect(stop);
    EnumerateInto(directory + '*', collect);
    return std::move(collect.block);
  }

  // Whether directory takes names that differ only in letter case for one
  // name ("A.txt" and "a.TXT"), as NTFS, FAT and a Linux folder with case
  // folding do. This default, like a directory the system cannot tell
  // about, tells names apart byte for byte. Any thread; shares nothing.
  [[nodiscard]] virtual bool IgnoresCase(const Text& directory) {
    static_cast<void>(directory);
    return false;
  }

  // Whether a folder in directory loses its entries when renamed there
  // (fusefat), so that RenameEntry refuses folders (FolderEmptied). This
  // default, like every file system but that one, renames folders whole.
  // Any thread; shares nothing.
  [[nodiscard]] virtual bool EmptiesRenamedFolders(const Text& directory) {
    static_cast<void>(directory);
    return false;
  }

  // Appends to key the form in which name compares in a directory that
  // IgnoresCase: names that are one name there have equal keys. This
  // default folds nothing. Any thread; reads nothing but name.
  // AppendCaseKey("a.Txt", key) appends "A.TXT" where the system folds case.
  virtual void AppendCaseKey(std::string_view name, std::string& key) const { key += name; }

  // Whether path (links followed) is a folder whose entries can be read.
  // A missing component gives NotFound, a file NotAFolder, a folder without
  // read or search permission NoPermission; anything else Other with the
  // system's message. This default asks Attributes alone: no entry is
  // NotFound, a file NotAFolder. Any thread; shares nothing.
  // CheckListableFolder("/").problem == FolderProblem::None
  [[nodiscard]] virtual FolderCheck CheckListableFolder(const Text& path) {
    const std::optional<std::uint32_t> attributes = Attributes(path);
    if (!attributes) return {FolderProblem::NotFound, {}};
    if ((*attributes & kAttributeDirectory) == 0) return {FolderProblem::NotAFolder, {}};
    return {};
  }

  // Attributes of a path, or nothing when they cannot be read.
  // Any thread; shares nothing.
  [[nodiscard]] virtual std::optional<std::uint32_t> Attributes(const Text& path) = 0;

  // A batch of renames in directory starts or ends. In between, the
  // implementation may hold the directory open so each rename costs less.
  // Any thread. The open directory is a saving, never a meaning: it is
  // shared, under the implementation's lock, by every RenameEntry and LookUp
  // on the object, and a call for another directory, or after EndRenames
  // (from whichever thread), goes by path with the same result. A second
  // BeginRenames, a second batch's, takes the place of the first's.
  virtual void BeginRenames(const Text& directory) { static_cast<void>(directory); }
  virtual void EndRenames() {}

  // Renames directory+oldName to directory+newName. Never replaces an
  // existing entry and never leaves the directory: a name that is empty,
  // ".", "..", holds a separator or cannot be converted is refused
  // (InvalidName). A refusal says why.
  // Any thread; shares only BeginRenames' open directory.
  // RenameEntry("/d/", "a", "b").fault == TargetExists while /d/b exists
  [[nodiscard]] virtual RenameStatus RenameEntry(const Text& directory, const Text& oldName,
                                                 const Text& newName) = 0;

  // The system's own words for an error number RenameEntry gave as Other.
  // Any thread; shares nothing.
  [[nodiscard]] virtual Text SystemMessage(int systemCode) {
    return "error " + std::to_string(systemCode);
  }

  // What directory+name refers to now, not following a link. Right after a
  // rename this tells the entry that was moved; later, whether the name
  // still refers to it. This default knows no identities.
  // Any thread; shares only BeginRenames' open directory.
  // LookUp("/d/", "b.txt").state == Found after RenameEntry("/d/", "a.txt", "b.txt")
  [[nodiscard]] virtual EntryLookup LookUp(const Text& directory, const Text& name) {
    static_cast<void>(directory);
    static_cast<void>(name);
    return {};
  }

  // The names of directory's entries with their identities, in one read of
  // the directory: cheaper than a LookUp per name for a batch of many. A
  // read may number entries otherwise than LookUp does (an overlay or FUSE
  // file system): a caller compares one LookUp with it before relying on it.
  // wanted, when given, names the entries the caller asks about, in the
  // order it will next rename them: a system that must look each entry up
  // on its own for its identity (Linux, for the stamp) looks up these
  // alone, in that order, and gives them as names; one whose read of the
  // directory tells every identity (Windows) reads the whole directory.
  // Any thread, also beside RenameEntry and LookUp in the same directory
  // (a batch reads on a thread of its own while it renames); shares
  // nothing. This default reads nothing.
  // ReadIdentities("/d/", nullptr)->Identity(k) == LookUp("/d/", name k).identity
  [[nodiscard]] virtual std::optional<DirectoryIdentities> ReadIdentities(
      const Text& directory, const NameBlock* wanted) {
    static_cast<void>(directory);
    static_cast<void>(wanted);
    return std::nullopt;
  }

  // As ReadIdentities, but the numbers alone, stamps empty, where a stamp
  // would cost a look-up per entry: enough to tell which names refer to
  // another entry than a read before said, in one pass. This default reads
  // the identities whole. Any thread; shares nothing.
  // ReadNumbers("/d/")->files[k] == ReadIdentities("/d/", nullptr)->files[k]
  [[nodiscard]] virtual std::optional<DirectoryIdentities> ReadNumbers(const Text& directory) {
    return ReadIdentities(directory, nullptr);
  }

  // Whether name can be an entry's name in a directory: Invalid when
  // RenameEntry would refuse it whatever the folder holds (empty, ".", "..",
  // a separator, bytes that do not convert), TooLong when it converts to
  // more bytes than the file system allows in one name.
  // This default knows no limits and no encoding.
  // Any thread; reads nothing but name.
  [[nodiscard]] virtual NameFault CheckName(std::string_view name) {
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       name.find(DirectorySeparator()) == std::string_view::npos &&
                       name.find('\0') == std::string_view::npos;
    return plain ? NameFault::None : NameFault::Invalid;
  }

  // True when an entry (file or folder) exists at path. Any thread; shares
  // nothing.
  [[nodiscard]] virtual bool FileExists(const Text& path) = 0;

  // Opens the record file at path for a batch, before its first rename.
  // Nothing when path is not a plain file (a link, even a dangling one, a
  // FIFO, a device or a folder) or cannot be opened; opening never blocks
  // and never follows a link. A missing file is created by the first Append,
  // so a batch with nothing to record leaves no file behind.
  // Any thread; the file it gives is the caller's (see RecordFile).
  // OpenRecord("/d/fifo") == nullptr
  [[nodiscard]] virtual std::unique_ptr<RecordFile> OpenRecord(const Text& path) = 0;

  // The history file (beside the record) open for appending, as OpenRecord
  // opens the record: nothing for a link, a FIFO, a device or a folder; a
  // missing file made by the first Append. The Text appended is written as
  // UTF-8 on every system. Any thread; the file it gives is the caller's.
  [[nodiscard]] virtual std::unique_ptr<RecordFile> OpenHistory(const Text& path) {
    static_cast<void>(path);
    return nullptr;
  }

  // The whole history file at path as Text, read from UTF-8 line by line:
  // a line that is not UTF-8 reads as one byte 0x01, which no line of the
  // history holds. Refused: a link, a FIFO, a device or a folder, never
  // opened through. Any thread; shares nothing.
  struct FileRead {
    enum class State : std::uint8_t { Read, Missing, Refused };
    State state = State::Missing;
    Text text;
  };
  [[nodiscard]] virtual FileRead ReadHistory(const Text& path) {
    static_cast<void>(path);
    return {};
  }

  // Puts a history file holding text (written as UTF-8) at path, whole or
  // not at all: through a new file beside it, flushed to the disk, then
  // renamed over the old one (replace) or into the free name (false when
  // path is taken meanwhile). Any thread; shares nothing.
  [[nodiscard]] virtual bool WriteHistory(const Text& path, const Text& text, bool replace) {
    static_cast<void>(path);
    static_cast<void>(text);
    static_cast<void>(replace);
    return false;
  }

  // Where the record file lives: beside the program, or the user's data
  // directory when the program's directory is not writable.
  // Any thread; reads the environment, which the program never changes,
  // and may make the user's data directory (two callers at once both
  // find it made).
  [[nodiscard]] virtual Text RecordFilePath() = 0;
};

}  // namespace tolvane
