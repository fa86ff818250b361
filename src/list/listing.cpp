#include "list/listing.h"

#include "text/find.h"

namespace tolvane {
namespace {

// 0-based offset of the last "." met by the character walk, or npos.
[[nodiscard]] std::size_t LastDot(std::string_view name) {
  const int position = FindTextLast(name, ".", false);
  return position < 0 ? std::string_view::npos : static_cast<std::size_t>(position - 1);
}

// Whether path's last character is the separator. By characters, never by
// the last byte: a double-byte character's second byte may be 0x5C ("\\").
[[nodiscard]] bool EndsWithSeparator(std::string_view path, char separator) {
  const int at = FindTextLast(path, std::string_view(&separator, 1), false);
  return at > 0 && static_cast<std::size_t>(at) == path.size();
}

[[nodiscard]] bool IsDirectory(std::uint32_t attributes) {
  return (attributes & kAttributeDirectory) != 0;
}

[[nodiscard]] bool IsHidden(std::uint32_t attributes) {
  return (attributes & kAttributeHidden) != 0;
}

// Replaces the rows with the entries of an enumeration that keep(name,
// attributes) accepts, made straight from the names the file system hands
// over: the rows' room is taken once, and no other copy of the names is kept.
template <typename Keep>
void ListEntries(const Text& pattern, RenameList& list, FileSystem& fileSystem, Keep keep) {
  class RowSink final : public EntrySink {
   public:
    RowSink(RenameList& list, Keep& keep) : list_(list), keep_(keep) {}
    void Expect(std::size_t count) override {
      // The rows are empty here; room left from a much longer listing goes.
      std::vector<RenameRow>& rows = list_.Rows();
      if (rows.capacity() / 2 > count) rows = std::vector<RenameRow>();
      rows.reserve(count);
    }
    void Take(std::string_view name, std::uint32_t attributes) override {
      if (keep_(name, attributes)) list_.AppendRow(name);
    }

   private:
    RenameList& list_;
    Keep& keep_;
  } sink(list, keep);
  list.DeleteAllRows();
  fileSystem.EnumerateInto(pattern, sink);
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
  if (!EndsWithSeparator(path, fileSystem.DirectorySeparator())) {
    path += fileSystem.DirectorySeparator();
  }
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
  ListEntries(pattern, list, fileSystem, [&](std::string_view name, std::uint32_t attributes) {
    if (IsDirectory(attributes)) return false;
    // The enumeration already read each entry's attributes; on this
    // platform they are what a query of directory+name would return.
    if (!includeHidden && IsHidden(attributes)) return false;
    AddFilterItem(name, state.filterItems);
    return true;
  });
}

void ListFilesWithoutExtension(ListingState& state, RenameList& list, FileSystem& fileSystem) {
  ListEntries(state.directory + Text(kAllFilesItem), list, fileSystem,
              [](std::string_view name, std::uint32_t attributes) {
                return !IsDirectory(attributes) && LastDot(name) == std::string_view::npos;
              });
}

void ListFolders(const Text& directory, bool includeHidden, RenameList& list,
                 FileSystem& fileSystem) {
  Text path = directory;
  if (!path.empty() && !EndsWithSeparator(path, fileSystem.DirectorySeparator())) {
    path += fileSystem.DirectorySeparator();
  }
  ListEntries(path + Text(kAllFilesItem), list, fileSystem,
              [&](std::string_view name, std::uint32_t attributes) {
                return IsDirectory(attributes) && name != "." && name != ".." &&
                       (includeHidden || !IsHidden(attributes));
              });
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
