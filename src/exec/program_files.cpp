#include "exec/program_files.h"

#include "exec/history.h"

namespace tolvane {

ProgramFiles::ProgramFiles(FileSystem& fileSystem, const Text& recordPath)
    : fileSystem_(fileSystem) {
  const std::size_t cut = recordPath.rfind(fileSystem.DirectorySeparator());
  recordDirectory_ = cut == Text::npos ? Text() : recordPath.substr(0, cut + 1);
  recordName_ = recordPath.substr(cut == Text::npos ? 0 : cut + 1);
  ignoresCase_ = fileSystem.IgnoresCase(recordDirectory_);
  if (!ignoresCase_) return;
  fileSystem.AppendCaseKey(recordName_, recordKey_);
  fileSystem.AppendCaseKey(kHistoryFileName, historyKey_);
}

// Names compare as the record's folder compares them: by case keys where
// it ignores case. Case is folded a character at a time, so the key of a
// name that begins with the history's name begins with the history's key.
bool ProgramFiles::IsProgramName(std::string_view name) {
  if (!ignoresCase_) return name == recordName_ || name.starts_with(kHistoryFileName);
  key_.clear();
  fileSystem_.AppendCaseKey(name, key_);
  return key_ == recordKey_ || key_.starts_with(historyKey_);
}

bool ProgramFiles::Holds(const Text& directory, std::string_view name) {
  if (recordName_.empty() || !IsProgramName(name)) return false;
  const EntryLookup here = fileSystem_.LookUp(directory, Text(name));
  const EntryLookup there = fileSystem_.LookUp(recordDirectory_, Text(name));
  if (here.state == EntryLookup::State::Found && there.state == EntryLookup::State::Found)
    return here.identity == there.identity;
  if (here.state == EntryLookup::State::Missing || there.state == EntryLookup::State::Missing)
    return false;
  if (!fileSystem_.IgnoresCase(directory)) return directory == recordDirectory_;
  std::string keyHere;
  std::string keyThere;
  fileSystem_.AppendCaseKey(directory, keyHere);
  fileSystem_.AppendCaseKey(recordDirectory_, keyThere);
  return keyHere == keyThere;
}

}  // namespace tolvane
