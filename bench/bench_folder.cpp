/*
 * Builds deterministic file names and puts them on disk as empty files, in numbered folders below
 * one temporary root. The root is made on the first request for a folder and its path is kept for
 * the rest of the run. Folders meant only for reading are cached by entry count, while every other
 * request gets a new one. A failure to set up a folder ends the process, so no benchmark times a
 * half-filled one. Removal comes last: the caches still hold their paths after it.
 */
#include "bench_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <system_error>

#include "list/listing.h"
#include "platform/encoding.h"
#include "platform/linux/file_system.h"

namespace tolvane::bench {
namespace {

namespace fs = std::filesystem;

// Kept apart from ScratchRoot so that RemoveScratchRoot can see whether a root exists without
// making one.
std::optional<fs::path>& ScratchRootSlot() {
  static std::optional<fs::path> root;
  return root;
}

const fs::path& ScratchRoot() {
  std::optional<fs::path>& root = ScratchRootSlot();
  if (!root) {
    // mkdtemp writes the unique name over the X's, so the pattern has to be a writable string.
    std::string pattern = (fs::temp_directory_path() / "tolvane-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    root = pattern;
  }
  return *root;
}

}  // namespace

std::vector<std::string> EntryNamesUtf8(int count, bool everyNameHasExtension) {
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  char number[16];
  for (int i = 0; i < count; ++i) {
    std::snprintf(number, sizeof number, "%06d", i);
    // The two special cases never meet: 3, 13 and 23 get the Chinese name, 7 and 27 lose the
    // extension, 17 keeps it.
    if (i % 10 == 3) {
      names.push_back(std::string("\xE7\x85\xA7\xE7\x89\x87_") + number + ".jpg");  // 照片_
    } else if (!everyNameHasExtension && i % 20 == 7) {
      names.push_back(std::string("photo_") + number);
    } else {
      names.push_back(std::string("photo_") + number + ".jpg");
    }
  }
  return names;
}

std::vector<std::string> VariedLengthNamesUtf8(int count) {
  constexpr std::string_view kLetters = "abcdefghijklmno";
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  char number[16];
  for (int i = 0; i < count; ++i) {
    std::snprintf(number, sizeof number, "%06d", i);
    // Runs from 0 to 14, so the length is 6 + 6 + extra + 4. For i = 13 the Chinese name takes 14
    // letters: 5 + 6 + 14 + 4 = 29 bytes, the same as 16 + 13.
    const auto extra = static_cast<std::size_t>(i % 15);
    // "照片_" is 5 bytes in GB18030, "photo_" 6: one letter more keeps the length.
    if (i % 10 == 3) {
      names.push_back(std::string("\xE7\x85\xA7\xE7\x89\x87_") + number +
                      std::string(kLetters.substr(0, extra + 1)) + ".jpg");
    } else {
      names.push_back(std::string("photo_") + number + std::string(kLetters.substr(0, extra)) +
                      ".jpg");
    }
  }
  return names;
}

std::string WithSuffixBeforeExtension(std::string_view name, std::string_view suffix) {
  const std::size_t dot = name.rfind('.');
  // Without a dot the tail is empty and the suffix ends the name. Only the last dot counts:
  // "a.tar.gz" becomes "a.tar_v2.gz".
  const std::size_t at = dot == std::string_view::npos ? name.size() : dot;
  std::string result(name.substr(0, at));
  result += suffix;
  result += name.substr(at);
  return result;
}

Text ToText(std::string_view utf8) {
  std::optional<Text> text = TextFromUtf8(utf8);
  if (!text) std::abort();
  return std::move(*text);
}

fs::path NewScratchDirectory(std::string_view label) {
  // Counts across all labels, so a repeated label still gets its own directory.
  static int made = 0;
  fs::path directory = ScratchRoot() / (std::string(label) + "-" + std::to_string(++made));
  fs::create_directories(directory);
  return directory;
}

void FillDirectory(const fs::path& directory, const std::vector<std::string>& names) {
  fs::remove_all(directory);
  fs::create_directories(directory);
  const int directoryFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directoryFd < 0) std::abort();
  for (const std::string& name : names) {
    // O_EXCL makes a duplicate in names fail and abort, so the folder holds exactly names.size()
    // entries.
    const int fd = openat(directoryFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      std::perror(name.c_str());
      std::abort();
    }
    close(fd);
  }
  close(directoryFd);
}

const fs::path& ListingFolder(int count) {
  // Map nodes stay put when others are added, so references returned earlier remain valid.
  static std::map<int, fs::path> folders;
  auto found = folders.find(count);
  if (found == folders.end()) {
    fs::path folder = NewScratchDirectory("listing-" + std::to_string(count));
    FillDirectory(folder, EntryNamesUtf8(count));
    found = folders.emplace(count, std::move(folder)).first;
  }
  return found->second;
}

const fs::path& VariedLengthFolder(int count) {
  // A map of its own, since the same count stands for different names in ListingFolder.
  static std::map<int, fs::path> folders;
  auto found = folders.find(count);
  if (found == folders.end()) {
    fs::path folder = NewScratchDirectory("varied-" + std::to_string(count));
    FillDirectory(folder, VariedLengthNamesUtf8(count));
    found = folders.emplace(count, std::move(folder)).first;
  }
  return found->second;
}

RenameList ListedRows(int count) {
  LinuxFileSystem fileSystem;
  ListingState state;
  RenameList list;
  // The row count is checked too: a listing that misses entries would make later timings cover
  // less work.
  if (!ChooseDirectory(ToText(ListingFolder(count).string()), true, false, state, list,
                       fileSystem) ||
      list.RowCount() != count) {
    std::abort();
  }
  return list;
}

void RemoveScratchRoot() {
  std::optional<fs::path>& root = ScratchRootSlot();
  if (!root) return;
  std::error_code ignored;
  // The error_code overload reports a failed removal instead of throwing, and it is ignored.
  fs::remove_all(*root, ignored);
  root.reset();
}

}  // namespace tolvane::bench
