#include "list/listing.h"

#include "text/find.h"
#include "text/text.h"

namespace tolvane {
namespace {

// 0-based offset of the last "." met by the character walk, or npos. Run
// once per listed name, so it walks the characters itself: the same
// boundaries as FindTextLast(name, ".", false), without a comparison at each.
[[nodiscard]] std::size_t LastDot(std::string_view name) {
  std::size_t last = std::string_view::npos;
  for (std::size_t at = 0; at < name.size(); at += detail::CharacterWidthAt(name, at)) {
    if (name[at] == '.') last = at;
  }
  return last;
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

// Replaces the rows with the entries of an enumeration that wanted(name,
// attributes) accepts, made straight from the names the file system hands
// over: the rows' room is taken once, and no other copy of the names is kept.
// onRow(name) runs for each row made. Returns the wanted entries the file
// system left out.
template <typename Wanted, typename OnRow>
LeftOutCounts ListEntries(const Text& pattern, RenameList& list, FileSystem& fileSystem,
                          Wanted wanted, OnRow onRow) {
  class RowSink final : public EntrySink {
   public:
    RowSink(RenameList& list, Wanted& wanted, OnRow& onRow)
        : list_(list), wanted_(wanted), onRow_(onRow) {}
    void Expect(std::size_t count) override { list_.ResetWithRoomFor(count); }
    void Take(std::string_view name, std::uint32_t attributes) override {
      if (!wanted_(name, attributes)) return;
      onRow_(name);
      list_.AppendRow(name);
    }
    void LeaveOut(std::string_view shownName, std::uint32_t attributes,
                  LeftOutReason reason) override {
      if (wanted_(shownName, attributes)) ++leftOut.byReason[static_cast<std::size_t>(reason)];
    }
    LeftOutCounts leftOut;

   private:
    RenameList& list_;
    Wanted& wanted_;
    OnRow& onRow_;
  } sink(list, wanted, onRow);
  list.DeleteAllRows();
  fileSystem.EnumerateInto(pattern, sink);
  return sink.leftOut;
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
    state.leftOut = ListFilesWithoutExtension(state, list, fileSystem);
  } else {
    state.leftOut = ListFiles(state.directory + Text(SelectedItem(state)), includeHidden, state,
                              list, fileSystem);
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
    state.leftOut = ListFiles(path + Text(kAllFilesItem), includeHidden, state, list, fileSystem);
  } else {
    state.leftOut = ListFolders(path, includeHidden, list, fileSystem);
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
    state.leftOut = ListFolders(state.directory, includeHidden, list, fileSystem);
  }
}

LeftOutCounts ListFiles(const Text& pattern, bool includeHidden, ListingState& state,
                        RenameList& list, FileSystem& fileSystem) {
  // Where one name stands for every spelling, *.jpg lists the .JPG files too.
  const FileSystem* caseKeys = fileSystem.IgnoresCase(state.directory) ? &fileSystem : nullptr;
  return ListEntries(
      pattern, list, fileSystem,
      [&](std::string_view, std::uint32_t attributes) {
        // The enumeration already read each entry's attributes; on this
        // platform they are what a query of directory+name would return.
        return !IsDirectory(attributes) && (includeHidden || !IsHidden(attributes));
      },
      [&](std::string_view name) { AddFilterItem(name, state.filterItems, caseKeys); });
}

LeftOutCounts ListFilesWithoutExtension(ListingState& state, RenameList& list,
                                        FileSystem& fileSystem) {
  return ListEntries(
      state.directory + Text(kAllFilesItem), list, fileSystem,
      [](std::string_view name, std::uint32_t attributes) {
        return !IsDirectory(attributes) && LastDot(name) == std::string_view::npos;
      },
      [](std::string_view) {});
}

LeftOutCounts ListFolders(const Text& directory, bool includeHidden, RenameList& list,
                          FileSystem& fileSystem) {
  Text path = directory;
  if (!path.empty() && !EndsWithSeparator(path, fileSystem.DirectorySeparator())) {
    path += fileSystem.DirectorySeparator();
  }
  return ListEntries(
      path + Text(kAllFilesItem), list, fileSystem,
      [&](std::string_view name, std::uint32_t attributes) {
        return IsDirectory(attributes) && name != "." && name != ".." &&
               (includeHidden || !IsHidden(attributes));
      },
      [](std::string_view) {});
}

void AddFilterItem(std::string_view name, std::vector<Text>& items, const FileSystem* caseKeys) {
  const std::size_t dot = LastDot(name);
  if (dot == std::string_view::npos) return;
  const std::string_view extension = name.substr(dot + 1);
  if (caseKeys == nullptr) {
    for (const Text& item : items) {
      const std::string_view existing = item;
      if (existing.size() == extension.size() + 2 && existing.starts_with("*.") &&
          existing.substr(2) == extension) {
        return;
      }
    }
  } else {
    std::string key;
    caseKeys->AppendCaseKey(extension, key);
    std::string existingKey;
    for (const Text& item : items) {
      const std::string_view existing = item;
      if (!existing.starts_with("*.")) continue;
      existingKey.clear();
      caseKeys->AppendCaseKey(existing.substr(2), existingKey);
      if (existingKey == key) return;
    }
  }
  Text item = "*.";
  item += extension;
  items.push_back(std::move(item));
}

}  // namespace tolvane
