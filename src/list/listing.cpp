#include "list/listing.h"

#include "text/find.h"

namespace tolvane {
namespace {

// 0-based offset of the last "." met by the character walk, or npos.
[[nodiscard]] std::size_t LastDot(std::string_view name) {
  const int position = FindTextLast(name, ".", false);
  return position < 0 ? std::string_view::npos : static_cast<std::size_t>(position - 1);
}

[[nodiscard]] bool IsDirectory(const DirectoryEntry& entry) {
  return (entry.attributes & kAttributeDirectory) != 0;
}

[[nodiscard]] bool IsHidden(const DirectoryEntry& entry) {
  return (entry.attributes & kAttributeHidden) != 0;
}

void StartListing(RenameList& list, std::size_t expectedRows) {
  list.DeleteAllRows();
  list.Rows().reserve(expectedRows);
}

// The text of the selected FilterCombo item; "" when none is selected.
[[nodiscard]] std::string_view SelectedItem(const ListingState& state) {
  if (state.filterIndex < 0 || state.filterIndex >= static_cast<int>(state.filterItems.size())) {
    return {};
  }
  return state.filterItems[static_cast<std::size_t>(state.filterIndex)];
}

// Lists files for the selected item, as picking it does.
void ListSelectedFilter(bool includeHidden, ListingState& state, RenameList& list,
                        FileSystem& fileSystem) {
  if (state.filterIndex == 1) {
    ListFilesWithoutExtension(state, list, fileSystem);
  } else {
    ListFiles(state.directory + Text(SelectedItem(state)), includeHidden, state, list, fileSystem);
  }
}

}  // namespace

bool ChooseDirectory(const Text& chosenPath, bool filesChecked, bool includeHidden,
                     ListingState& state, RenameList& list, FileSystem& fileSystem) {
  if (chosenPath.empty()) return false;
  Text path = chosenPath;
  if (path.back() != fileSystem.DirectorySeparator()) path += fileSystem.DirectorySeparator();
  state.directory = path;
  if (filesChecked) {
    state.kind = ListingKind::Files;
    state.filterItems = {Text(kAllFilesItem), Text(kNoExtensionItem)};
    state.filterIndex = 0;
    ListFiles(path + Text(kAllFilesItem), includeHidden, state, list, fileSystem);
  } else {
    ListFolders(path, includeHidden, list, fileSystem);
    state.kind = ListingKind::Folders;
  }
  return true;
}

void SelectFilter(bool includeHidden, ListingState& state, RenameList& list,
                  FileSystem& fileSystem) {
  if (state.filterIndex < 0) return;
  ListSelectedFilter(includeHidden, state, list, fileSystem);
}

void RefreshListing(bool includeHidden, ListingState& state, RenameList& list,
                    FileSystem& fileSystem) {
  if (state.directory.empty()) return;
  if (state.kind == ListingKind::Files) {
    ListSelectedFilter(includeHidden, state, list, fileSystem);
  } else {
    ListFolders(state.directory, includeHidden, list, fileSystem);
  }
}

void ListFiles(const Text& pattern, bool includeHidden, ListingState& state, RenameList& list,
               FileSystem& fileSystem) {
  std::vector<DirectoryEntry> entries = fileSystem.Enumerate(pattern);
  StartListing(list, entries.size());
  for (DirectoryEntry& entry : entries) {
    if (IsDirectory(entry)) continue;
    // The enumeration already read each entry's attributes; on this
    // platform they are what a query of directory+name would return.
    if (!includeHidden && IsHidden(entry)) continue;
    AddFilterItem(entry.name, state.filterItems);
    list.AppendRow(std::move(entry.name));
  }
}

void ListFilesWithoutExtension(ListingState& state, RenameList& list, FileSystem& fileSystem) {
  std::vector<DirectoryEntry> entries = fileSystem.Enumerate(state.directory + Text(kAllFilesItem));
  StartListing(list, entries.size());
  for (DirectoryEntry& entry : entries) {
    if (IsDirectory(entry) || LastDot(entry.name) != std::string_view::npos) continue;
    list.AppendRow(std::move(entry.name));
  }
}

void ListFolders(const Text& directory, bool includeHidden, RenameList& list,
                 FileSystem& fileSystem) {
  Text path = directory;
  if (!path.empty() && path.back() != fileSystem.DirectorySeparator()) {
    path += fileSystem.DirectorySeparator();
  }
  std::vector<DirectoryEntry> entries = fileSystem.Enumerate(path + Text(kAllFilesItem));
  StartListing(list, entries.size());
  for (DirectoryEntry& entry : entries) {
    if (!IsDirectory(entry) || entry.name == "." || entry.name == "..") continue;
    if (!includeHidden && IsHidden(entry)) continue;
    list.AppendRow(std::move(entry.name));
  }
}

void AddFilterItem(std::string_view name, std::vector<Text>& items) {
  const std::size_t dot = LastDot(name);
  if (dot == std::string_view::npos) return;
  const std::string_view extension = name.substr(dot + 1);
  for (const Text& item : items) {
    const std::string_view existing = item;
    if (existing.size() == extension.size() + 2 && existing.starts_with("*.") &&
        existing.substr(2) == extension) {
      return;
    }
  }
  Text item = "*.";
  item += extension;
  items.push_back(std::move(item));
}

}  // namespace tolvane
