#pragma once

// Real directories of empty files for the benchmarks, all under one scratch
// root in the temp directory (TMPDIR) that is removed when the run ends.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "list/rename_list.h"
#include "text/text.h"

namespace tolvane::bench {

// The names of a folder of count entries, UTF-8 as they are on disk: mostly
// "photo_000123.jpg", every tenth "照片_000123.jpg", and, unless
// everyNameHasExtension, every twentieth "photo_000123" without extension.
[[nodiscard]] std::vector<std::string> EntryNamesUtf8(int count,
                                                      bool everyNameHasExtension = false);

// Names of 16 to 30 bytes as Text (GB18030), every length equally often:
// "photo_000123" or, every tenth, "照片_000123", then letters, then ".jpg".
// The first is "photo_000000.jpg", the second "photo_000001a.jpg".
[[nodiscard]] std::vector<std::string> VariedLengthNamesUtf8(int count);

// name with suffix put before its last "." (at the end when it has none):
// the job "insert _v2 at the end of the base name".
// WithSuffixBeforeExtension("a.jpg", "_v2") == "a_v2.jpg"
[[nodiscard]] std::string WithSuffixBeforeExtension(std::string_view name, std::string_view suffix);

// UTF-8 to Text; aborts on bytes that are not UTF-8 (the names are ours).
[[nodiscard]] Text ToText(std::string_view utf8);

// A fresh directory under the scratch root, created on the call.
[[nodiscard]] std::filesystem::path NewScratchDirectory(std::string_view label);

// Empties directory (creating it when missing) and creates every name in
// it as an empty file.
void FillDirectory(const std::filesystem::path& directory, const std::vector<std::string>& names);

// A folder of count entries of EntryNamesUtf8(count), made once per run
// and never renamed: the listing and preview benchmarks read it.
[[nodiscard]] const std::filesystem::path& ListingFolder(int count);

// A folder of count entries of VariedLengthNamesUtf8(count), made once per
// run and never renamed.
[[nodiscard]] const std::filesystem::path& VariedLengthFolder(int count);

// The rows a listing of ListingFolder(count) gives, as ChooseDirectory
// fills them in the Files kind.
[[nodiscard]] RenameList ListedRows(int count);

// Removes the scratch root; called once at the end of main.
void RemoveScratchRoot();

}  // namespace tolvane::bench
