#include "exec/program_files.h"

#include "exec/history.h"

namespace tolvane {
namespace {

// Names compare as the folder compares them: by case keys where it
// ignores case.
[[nodiscard]] bool SameName(const FileSystem& fileSystem, bool ignoresCase, std::string_view a,
                            std::string_view b) {
  if (!ignoresCase) return a == b;
  std::string keyA;
  std::string keyB;
  fileSystem.AppendCaseKey(a, keyA);
  fileSystem.AppendCaseKey(b, keyB);
  return keyA == keyB;
}

}  // namespace

ProgramFiles::ProgramFiles(FileSystem& fileSystem, const Text& recordPath)
    : fileSystem_(fileSystem) {
  const std::size_t cut = recordPath.rfind(fileSystem.DirectorySeparator());
  recordDirectory_ = cut == Text::npos ? Text() : recordPath.substr(0, cut + 1);
  recordName_ = recordPath.substr(cut == Text::npos ? 0 : cut + 1);
  ignoresCase_ = fileSystem.IgnoresCase(recordDirectory_);
}

bool ProgramFiles::IsProgramName(std::string_view name) const {
  if (SameName(fileSystem_, ignoresCase_, name, recordName_)) return true;
  return name.size() >= kHistoryFileName.size() &&
         SameName(fileSystem_, ignoresCase_, name.substr(0, kHistoryFileName.size()),
                  kHistoryFileName);
}

bool ProgramFiles::Holds(const Text& directory, std::string_view name) {
  if (recordName_.empty() || !IsProgramName(name)) return false;
  const EntryLookup here = fileSystem_.LookUp(directory, Text(name));
  const EntryLookup there = fileSystem_.LookUp(recordDirectory_, Text(name));
  if (here.state == EntryLookup::State::Found && there.state == EntryLookup::State::Found)
    return here.identity == there.identity;
  if (here.state == EntryLookup::State::Missing || there.state == EntryLookup::State::Missing)
    return false;
  return SameName(fileSystem_, fileSystem_.IgnoresCase(directory), directory, recordDirectory_);
}

}  // namespace tolvane
