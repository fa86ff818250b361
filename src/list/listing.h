#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "list/listing_kind.h"
#include "list/rename_list.h"
#include "platform/file_system.h"
#include "text/text.h"

namespace tolvane {

// How many entries a listing would have listed but could not, by reason:
// names the system gives in a form no Text stands for, entries that vanished
// while being read. The window tells the user; nothing else depends on it.
struct LeftOutCounts {
  std::array<std::size_t, kLeftOutReasonCount> byReason{};

  [[nodiscard]] std::size_t operator[](LeftOutReason reason) const {
    return byReason[static_cast<std::size_t>(reason)];
  }
  [[nodiscard]] std::size_t Total() const {
    std::size_t total = 0;
    for (const std::size_t count : byReason) total += count;
    return total;
  }
  bool operator==(const LeftOutCounts&) const = default;
};

// What the listing keeps between events, mirrored by the window's controls.
struct ListingState {
  Text directory;  // DirectoryBox: ends with the separator once set
  ListingKind kind = ListingKind::None;
  std::vector<Text> filterItems;  // FilterCombo items in order
  int filterIndex = -1;           // FilterCombo current item, -1 none
  LeftOutCounts leftOut;          // of the latest listing
};

// The two items FilterCombo always starts with.
inline constexpr std::string_view kAllFilesItem = "*.*";
inline constexpr std::string_view kNoExtensionItem =
    "\xCE\xDE\xC0\xA9\xD5\xB9\xC3\xFB";  // 无扩展名

// Each listing below counts, among the entries it would list, those the
// file system leaves out (EntrySink::LeaveOut); the three that keep state
// store the count in state.leftOut.

// Returns false and changes nothing when chosenPath is empty (cancelled).
// Otherwise sets the directory (the separator appended when its last byte is
// not one) and lists: in the Files kind the items are reset to the two fixed
// ones, item 0 is selected and every file is listed; otherwise the folders
// are listed and the items are kept.
// ChooseDirectory("/d", true, ...) sets directory "/d/", kind Files.
bool ChooseDirectory(const Text& chosenPath, bool filesChecked, bool includeHidden,
                     ListingState& state, RenameList& list, FileSystem& fileSystem);

// Lists for the selected FilterCombo item; nothing when none is selected.
void SelectFilter(bool includeHidden, ListingState& state, RenameList& list,
                  FileSystem& fileSystem);

// Lists the chosen directory again as its kind and selected item say;
// nothing before a directory is chosen.
void RefreshListing(bool includeHidden, ListingState& state, RenameList& list,
                    FileSystem& fileSystem);

// Replaces the rows with the files matching pattern (a directory followed
// by a wildcard), in enumeration order; hidden files only when includeHidden.
// Each listed name's extension becomes a filter item when new (by case key
// where state.directory ignores case).
LeftOutCounts ListFiles(const Text& pattern, bool includeHidden, ListingState& state,
                        RenameList& list, FileSystem& fileSystem);

// Replaces the rows with the files of the directory whose names hold no
// ".". Hidden files are listed too, and no filter item is added.
LeftOutCounts ListFilesWithoutExtension(ListingState& state, RenameList& list,
                                        FileSystem& fileSystem);

// Replaces the rows with the sub-folders of directory ("." and ".." never;
// hidden ones only when includeHidden). The filter items are not touched.
LeftOutCounts ListFolders(const Text& directory, bool includeHidden, RenameList& list,
                          FileSystem& fileSystem);

// Adds "*." and the bytes after the name's last "." (found by the character
// walk) unless an equal item exists; a name without "." adds nothing. With
// caseKeys (the folder ignores case), an item is equal when its case key is:
// one item per extension the folder tells apart, spelt as first met.
// AddFilterItem("c.tar.gz", items) adds "*.gz"; AddFilterItem("x.", items) adds "*.".
void AddFilterItem(std::string_view name, std::vector<Text>& items,
                   const FileSystem* caseKeys = nullptr);

}  // namespace tolvane
