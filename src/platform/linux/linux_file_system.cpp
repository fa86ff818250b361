#include "platform/linux/linux_file_system.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/encoding.h"
#include "platform/linux/linux_names.h"
#include "platform/linux/linux_record_file.h"
#include "platform/name_order.h"

namespace tolvane {
namespace {

constexpr char kRecordFileName[] = "jl.txt";
// The folder of the program's own data under the user's data directory.
constexpr char kApplicationName[] = "tolvane";

// Case folding's inode flag (linux/fs.h has it from 5.4) and the FAT and
// exFAT volumes' magic numbers (linux/magic.h).
constexpr int kCaseFoldFlag = 0x40000000;
constexpr long kFatMagic = 0x4d44;
constexpr long kExFatMagic = 0x2011BAB0;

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

[[nodiscard]] bool HasZeroByte(std::string_view text) {
  return text.find('\0') != std::string_view::npos;
}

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

// A refusal's errno as the row's Result explains it.
[[nodiscard]] RenameStatus RenameFailed(int error) {
  switch (error) {
    case EEXIST:
    case ENOTEMPTY:
      return {RenameFault::TargetExists, error};
    case ENOENT:
      return {RenameFault::SourceMissing, error};
    case EACCES:
    case EPERM:
      return {RenameFault::NoPermission, error};
    case ENAMETOOLONG:
      return {RenameFault::NameTooLong, error};
    case EBUSY:
    case ETXTBSY:
      return {RenameFault::InUse, error};
    case EILSEQ:
      return {RenameFault::InvalidName, error};
    default:
      return {RenameFault::Other, error};
  }
}

// Done, or refused with the errno the last call left.
[[nodiscard]] RenameStatus DoneOrErrno(bool done) {
  return done ? RenameStatus{} : RenameFailed(errno);
}

// Whether the file system under fd numbers an entry in its directory as
// lstat does, always: the disk file systems that keep inode numbers on disk
// and tmpfs. Others may not: FAT makes up a number for an entry not in
// memory, overlay and FUSE file systems may show another layer's.
[[nodiscard]] bool ReadGivesInodes(int fd) {
  struct statfs about {};
  if (fstatfs(fd, &about) != 0) return false;
  switch (static_cast<unsigned long>(about.f_type)) {
    case EXT4_SUPER_MAGIC:  // ext2 and ext3 too
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
      return true;
    default:
      return false;
  }
}

// After renameat2 refused with `refusal`: a case-only change of one entry,
// or a file system without RENAME_NOREPLACE, still renames; anything else
// stays refused.
[[nodiscard]] RenameStatus RenameRefused(int directoryFd, int refusal, const std::string& from,
                                         const std::string& to) {
  if (refusal != EEXIST && refusal != EINVAL && refusal != ENOSYS) return RenameFailed(refusal);
  struct stat source {};
  if (fstatat(directoryFd, from.c_str(), &source, AT_SYMLINK_NOFOLLOW) != 0) {
    return RenameFailed(errno);
  }
  struct stat target {};
  if (fstatat(directoryFd, to.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0) {
    if (detail::SameEntry(source, target, from, to)) {
      return DoneOrErrno(renameat(directoryFd, from.c_str(), directoryFd, to.c_str()) == 0);
    }
    const bool caseOnly = refusal == EEXIST && from != to && detail::SameIgnoringCase(from, to);
    return caseOnly ? detail::RenameCaseThroughFreeName(directoryFd, from, to)
                    : RenameFailed(EEXIST);
  }
  if (refusal == EEXIST) return RenameFailed(EEXIST);
  return DoneOrErrno(S_ISDIR(source.st_mode)
                         ? detail::CheckThenRename(directoryFd, from.c_str(), to.c_str())
                         : detail::LinkThenUnlink(directoryFd, from.c_str(), to.c_str()));
}

[[nodiscard]] std::string ProgramDirectoryUtf8() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < path.size()) {
      path.resize(static_cast<std::size_t>(length));
      break;
    }
    path.resize(path.size() * 2);
  }
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

namespace detail {

bool SameEntry(const struct stat& source, const struct stat& target, std::string_view from,
               std::string_view to) {
  if (target.st_dev != source.st_dev || target.st_ino != source.st_ino) return false;
  if (from == to) return true;
  // Two hard links to one file, A.txt and a.txt on a case-sensitive file
  // system, are two entries: the kernel reports a rename between them done
  // while changing nothing. A folder has no second link.
  const bool oneLink = S_ISDIR(source.st_mode) || source.st_nlink == 1;
  return oneLink && SameIgnoringCase(from, to);
}

RenameStatus RenameCaseThroughFreeName(int directoryFd, const std::string& from,
                                       const std::string& to,
                                       const std::function<void()>& between) {
  const RenameStatus refused{RenameFault::TargetExists, 0};
  // The directory's own listing decides: the entry named from must be the
  // only one that to names ignoring case.
  const int readFd = openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (readFd < 0) return refused;
  DIR* stream = fdopendir(readFd);
  if (stream == nullptr) {
    close(readFd);
    return refused;
  }
  int matching = 0;
  bool ownIsThere = false;
  while (const dirent* entry = readdir(stream)) {
    const std::string_view name = entry->d_name;
    if (!SameIgnoringCase(name, to)) continue;
    ++matching;
    ownIsThere = ownIsThere || name == from;
  }
  closedir(stream);
  if (matching != 1 || !ownIsThere) return refused;
  constexpr int kAttempts = 16;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string free = CaseStepName(from, attempt);
    if (syscall(SYS_renameat2, directoryFd, from.c_str(), directoryFd, free.c_str(),
                RENAME_NOREPLACE) != 0) {
      if (errno == EEXIST) continue;
      return refused;
    }
    if (between) between();
    if (syscall(SYS_renameat2, directoryFd, free.c_str(), directoryFd, to.c_str(),
                RENAME_NOREPLACE) == 0) {
      return {};
    }
    // Back under its own name: the change did not happen. Should the way
    // back be taken too, the entry stays where it is, and the caller must
    // say so: a row that only read 失败 would hide it.
    if (syscall(SYS_renameat2, directoryFd, free.c_str(), directoryFd, from.c_str(),
                RENAME_NOREPLACE) == 0) {
      return refused;
    }
    return {RenameFault::LeftAside, attempt};
  }
  return refused;
}

bool CheckThenRename(int directoryFd, const char* oldName, const char* newName) {
  struct stat status {};
  if (fstatat(directoryFd, newName, &status, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return false;
  }
  if (errno != ENOENT) return false;
  return renameat(directoryFd, oldName, directoryFd, newName) == 0;
}

bool LinkThenUnlink(int directoryFd, const char* oldName, const char* newName) {
  if (linkat(directoryFd, oldName, directoryFd, newName, 0) != 0) {
    // A file system without hard links still gets a rename that checks first.
    if (errno == EPERM || errno == EOPNOTSUPP) {
      return CheckThenRename(directoryFd, oldName, newName);
    }
    return false;
  }
  if (unlinkat(directoryFd, oldName, 0) != 0) {
    const int refusal = errno;
    unlinkat(directoryFd, newName, 0);  // leave one name, the old one
    errno = refusal;
    return false;
  }
  return true;
}

std::string ChooseRecordDirectory(const std::string& programDirectory,
                                  const std::string& userDataDirectory) {
  // An installed copy keeps its record with the user's data, also when the
  // user (root, say) could write into the system's program directories.
  const bool installed = programDirectory == "/usr" || programDirectory.starts_with("/usr/") ||
                         programDirectory == "/bin" || programDirectory == "/sbin" ||
                         programDirectory.starts_with("/opt/");
  if (!installed && !programDirectory.empty() && access(programDirectory.c_str(), W_OK) == 0) {
    return programDirectory;
  }
  if (userDataDirectory.empty()) return programDirectory;
  MakeDirectories(userDataDirectory);
  return userDataDirectory;
}

void MakeDirectories(const std::string& path) {
  // Each step down; one that exists already is no failure. Whether the
  // record can be made there shows when it is opened.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0777);
  }
  mkdir(path.c_str(), 0777);
}

std::string UserDataDirectory(const char* xdgDataHome, const char* home) {
  // XDG base directories are absolute: a relative XDG_DATA_HOME is ignored.
  std::string base;
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
    base = xdgDataHome;
  } else {
    std::string homeDirectory = home != nullptr ? home : "";
    if (homeDirectory.empty()) {
      // The reentrant call: two threads may ask for the record's path at once.
      passwd entry{};
      passwd* user = nullptr;
      std::string buffer(16384, '\0');
      if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &user) == 0 &&
          user != nullptr && user->pw_dir != nullptr) {
        homeDirectory = user->pw_dir;
      }
    }
    if (homeDirectory.empty()) return {};
    base = homeDirectory + "/.local/share";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/" + kApplicationName;
}

}  // namespace detail

LinuxFileSystem::LinuxFileSystem(std::optional<Text> recordDirectory)
    : recordDirectory_(std::move(recordDirectory)) {}

LinuxFileSystem::~LinuxFileSystem() { CloseBatchDirectory(); }

void LinuxFileSystem::BeginRenames(const Text& directory) {
  // Opened before the lock is taken: a slow share's open holds up no rename.
  int fd = -1;
  if (!HasZeroByte(directory)) {
    const auto utf8 = Utf8FromText(directory.empty() ? Text(".") : directory);
    if (utf8) fd = open(utf8->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  }
  const std::lock_guard lock(batchMutex_);
  CloseBatchDirectory();
  batchDirectoryFd_ = fd;
  if (fd >= 0) batchDirectory_ = directory;
}

void LinuxFileSystem::EndRenames() {
  const std::lock_guard lock(batchMutex_);
  CloseBatchDirectory();
}

void LinuxFileSystem::CloseBatchDirectory() {
  if (batchDirectoryFd_ >= 0) close(batchDirectoryFd_);
  batchDirectoryFd_ = -1;
  batchDirectory_.clear();
}

void LinuxFileSystem::EnumerateInto(const Text& pathWithPattern, EntrySink& sink) {
  NameOrder order;
  order.Watch(sink);
  if (!HasZeroByte(pathWithPattern)) ReadDirectory(pathWithPattern, order);
  order.Emit(sink);
}

NameBlock LinuxFileSystem::ReadNames(const Text& directory, const std::stop_token& stop) {
  NameBlock block;
  ReadEveryName(directory, block, nullptr, &stop);
  return block;
}

std::optional<DirectoryIdentities> LinuxFileSystem::ReadIdentities(const Text& directory) {
  DirectoryIdentities read;
  if (!ReadEveryName(directory, read.names, &read)) return std::nullopt;
  return read;
}

bool LinuxFileSystem::ReadEveryName(const Text& directory, NameBlock& block,
                                    DirectoryIdentities* identities, const std::stop_token* stop) {
  const auto utf8 = HasZeroByte(directory) ? std::nullopt : Utf8FromText(directory);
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
    }
  } else if (identities != nullptr) {
    close(fd);
    return false;
  }
  if (identities != nullptr && !ReadGivesInodes(fd)) {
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
      identities->files.push_back(plain ? static_cast<std::uint64_t>(entry->d_ino) : 0);
    }
  }
  closedir(stream);
  return true;
}

bool LinuxFileSystem::IgnoresCase(const Text& directory) {
  const auto utf8 = HasZeroByte(directory) ? std::nullopt : Utf8FromText(directory);
  if (!utf8) return false;
  const UniqueFd fd(open(utf8->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) return false;
  int flags = 0;
  if (ioctl(fd.get(), FS_IOC_GETFLAGS, &flags) == 0 && (flags & kCaseFoldFlag) != 0) return true;
  struct statfs volume {};
  return fstatfs(fd.get(), &volume) == 0 &&
         (volume.f_type == kFatMagic || volume.f_type == kExFatMagic);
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
  if (HasZeroByte(path)) return std::nullopt;
  const auto utf8 = Utf8FromText(path);
  if (!utf8) return std::nullopt;
  const auto directoryBit = DirectoryBitAt(AT_FDCWD, utf8->c_str());
  if (!directoryBit) return std::nullopt;
  const auto slash = path.rfind('/');
  const std::size_t nameStart = slash == Text::npos ? 0 : slash + 1;
  const bool hidden = nameStart < path.size() && path[nameStart] == '.';
  return *directoryBit | (hidden ? kAttributeHidden : 0);
}

bool LinuxFileSystem::FileExists(const Text& path) {
  if (HasZeroByte(path)) return false;
  const auto utf8 = Utf8FromText(path);
  struct stat status {};
  return utf8 && lstat(utf8->c_str(), &status) == 0;
}

RenameStatus LinuxFileSystem::RenameEntry(const Text& directory, const Text& oldName,
                                          const Text& newName) {
  constexpr RenameStatus kInvalid{RenameFault::InvalidName, 0};
  if (!detail::IsPlainLinuxName(oldName) || !detail::IsPlainLinuxName(newName) ||
      HasZeroByte(directory))
    return kInvalid;
  {
    const std::lock_guard lock(batchMutex_);
    if (batchDirectoryFd_ >= 0 && directory == batchDirectory_) {
      batchFrom_.clear();
      batchTo_.clear();
      if (!AppendUtf8FromText(oldName, batchFrom_) || !AppendUtf8FromText(newName, batchTo_))
        return kInvalid;
      if (syscall(SYS_renameat2, batchDirectoryFd_, batchFrom_.c_str(), batchDirectoryFd_,
                  batchTo_.c_str(), RENAME_NOREPLACE) == 0)
        return {};
      return RenameRefused(batchDirectoryFd_, errno, batchFrom_, batchTo_);
    }
  }
  // Outside a batch's directory: by path, built for this call alone.
  auto directoryUtf8 = Utf8FromText(directory.empty() ? Text(".") : directory);
  const auto from = Utf8FromText(oldName);
  const auto to = Utf8FromText(newName);
  if (!directoryUtf8 || !from || !to) return kInvalid;
  if (directoryUtf8->back() != '/') *directoryUtf8 += '/';
  const std::string fromPath = *directoryUtf8 + *from;
  const std::string toPath = *directoryUtf8 + *to;

  // The common case costs one system call; the checks below run only when
  // the kernel refuses.
  if (syscall(SYS_renameat2, AT_FDCWD, fromPath.c_str(), AT_FDCWD, toPath.c_str(),
              RENAME_NOREPLACE) == 0)
    return {};
  const int refusal = errno;
  const UniqueFd fd(open(directoryUtf8->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return RenameFailed(errno);
  return RenameRefused(fd.get(), refusal, *from, *to);
}

EntryLookup LinuxFileSystem::LookUp(const Text& directory, const Text& name) {
  if (!detail::IsPlainLinuxName(name) || HasZeroByte(directory)) return {};
  const auto nameUtf8 = Utf8FromText(name);
  if (!nameUtf8) return {};
  struct stat status {};
  int result = 0;
  std::unique_lock lock(batchMutex_);
  if (batchDirectoryFd_ >= 0 && directory == batchDirectory_) {
    result = fstatat(batchDirectoryFd_, nameUtf8->c_str(), &status, AT_SYMLINK_NOFOLLOW);
  } else {
    lock.unlock();
    auto path = Utf8FromText(directory.empty() ? Text(".") : directory);
    if (!path) return {};
    if (path->back() != '/') *path += '/';
    *path += *nameUtf8;
    result = fstatat(AT_FDCWD, path->c_str(), &status, AT_SYMLINK_NOFOLLOW);
  }
  if (result != 0) {
    if (errno == ENOENT) return {EntryLookup::State::Missing, {}};
    return {};
  }
  return {EntryLookup::State::Found,
          {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)}};
}

Text LinuxFileSystem::SystemMessage(int systemCode) {
  char buffer[256];
  // The GNU strerror_r: the message may or may not be put into buffer.
  const char* message = strerror_r(systemCode, buffer, sizeof buffer);
  return TextFromUtf8(message).value_or("errno " + std::to_string(systemCode));
}

NameFault LinuxFileSystem::CheckName(std::string_view name) {
  if (!detail::IsPlainLinuxName(name)) return NameFault::Invalid;
  // Most names are ASCII and need no conversion to be measured.
  std::size_t length = name.size();
  if (!IsAscii(name)) {
    const auto utf8 = Utf8Size(name);
    if (!utf8) return NameFault::Invalid;
    length = *utf8;
  }
  return length > NAME_MAX ? NameFault::TooLong : NameFault::None;
}

std::unique_ptr<RecordFile> LinuxFileSystem::OpenRecord(const Text& path) {
  if (HasZeroByte(path)) return nullptr;
  const auto pathUtf8 = Utf8FromText(path);
  if (!pathUtf8) return nullptr;
  return LinuxRecordFile::Open(*pathUtf8);
}

Text LinuxFileSystem::RecordFilePath() {
  std::string directory;
  if (recordDirectory_) {
    directory = Utf8FromText(*recordDirectory_).value_or(std::string());
  } else {
    std::string program = ProgramDirectoryUtf8();
    if (!TextFromUtf8(program)) program.clear();  // a path the window could not show
    directory = detail::ChooseRecordDirectory(
        program, detail::UserDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
  }
  if (directory.empty()) return Text(kRecordFileName);  // the current directory, as a last resort
  if (directory.back() != '/') directory += '/';
  return TextFromUtf8(directory + kRecordFileName).value_or(Text());
}

Text LinuxFileSystem::ProgramDirectory() {
  return TextFromUtf8(ProgramDirectoryUtf8()).value_or(Text());
}

}  // namespace tolvane
