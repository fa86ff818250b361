#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "text/text.h"

namespace tolvane {

// The program's own files beside the record: the record file, the history
// and what the history leaves beside itself (a damaged file set aside, a
// new one on its way). A batch never renames them, whichever folder it
// runs in: a record renamed mid-batch would go on in a new file, and a
// history renamed away would take the undo with it.
class ProgramFiles {
 public:
  ProgramFiles(FileSystem& fileSystem, const Text& recordPath);

  // True when directory+name is one of those files: a name of theirs (as
  // the folder compares names) that refers to the same entry as in the
  // record's folder, or, where the file system gives no identity, the
  // same folder by its path.
  // Holds("/p/", "jl.txt") == true when the record is /p/jl.txt
  // Looks nothing up unless name is one of theirs, so asking it of every
  // row of a large folder costs a comparison or two a row.
  [[nodiscard]] bool Holds(const Text& directory, std::string_view name);

 private:
  [[nodiscard]] bool IsProgramName(std::string_view name);

  FileSystem& fileSystem_;
  Text recordDirectory_;  // with its separator
  Text recordName_;
  bool ignoresCase_ = false;  // the record's folder
  // Where the record's folder ignores case: the keys of the record's name
  // and of the history's, and the latest name's key.
  std::string recordKey_;
  std::string historyKey_;
  std::string key_;
};

}  // namespace tolvane
