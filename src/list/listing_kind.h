#pragma once

namespace tolvane {

// What the current listing holds; set only when a directory is chosen.
enum class ListingKind { None = 0, Files = 1, Folders = 2 };

}  // namespace tolvane
