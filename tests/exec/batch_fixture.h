#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "exec/batch_rename.h"
#include "platform/system.h"
#include "support/platform_facts.h"
#include "temp_tree.h"

// What the BatchRename tests share: rows from name pairs, a clock that
// steps, the record lines as the file holds them, and a fixture with a work
// directory and a record directory side by side.
namespace tolvane::testing {

namespace fs = std::filesystem;

inline const Text kSucceeded(kResultSucceeded);
inline const Text kFailed(kResultFailed);

// UTF-8 of the record line's separators, as the file holds them.
inline const std::string kUtf8Separator = "\xE3\x80\x80\xEF\xBC\x9A\xE3\x80\x80";  // "　：　"
inline const std::string kUtf8Arrow =
    "\xE3\x80\x80\xE3\x80\x80\xE2\x96\xA0\xE2\x96\xA0\xE2\x86\x92\xE2\x96\xA0\xE2\x96\xA0"
    "\xE3\x80\x80\xE3\x80\x80";  // "　　■■→■■　　"

// Each call is one second later than the one before, from 2015-05-26 02:27:39.
class SteppingClock {
 public:
  DateTime operator()() { return {2015, 5, 26, 2, 27, 39 + calls_++}; }

 private:
  int calls_ = 0;
};

// The record line for the clock's nth reading (0-based, under 20), names in
// UTF-8, as the record file holds it (RecordBytes).
inline std::string RecordLineBytes(int reading, const std::string& oldName,
                                   const std::string& newName) {
  return RecordBytes("2015年5月26日2时27分" + std::to_string(39 + reading) + "秒" + kUtf8Separator +
                     oldName + kUtf8Arrow + newName + "\r\n");
}

inline RenameList ListOf(const std::vector<std::pair<Text, Text>>& rows) {
  RenameList list;
  for (const auto& [oldName, newName] : rows) {
    list.SetCellText(list.AppendRow(oldName), Column::New, newName);
  }
  return list;
}

inline std::vector<Text> ResultsOf(const RenameList& list) {
  std::vector<Text> results;
  for (const RenameRow& row : list.Rows()) results.emplace_back(row[Column::Result]);
  return results;
}

// A work directory and a record directory side by side in one temp tree.
class BatchRenameTest : public ::testing::Test {
 protected:
  BatchRenameTest() {
    fs::create_directory(work_);
    fs::create_directory(recordDirectory_);
  }

  BatchOutcome Run(RenameList& list, const BatchProgress& progress = {}) {
    return BatchRename(directory_, list, *fileSystem_, std::ref(clock_), progress);
  }

  [[nodiscard]] std::string Record() { return ReadFile(fileSystem_->RecordFilePath()); }
  [[nodiscard]] bool RecordExists() { return fs::exists(fileSystem_->RecordFilePath()); }

  TempTree tree_;
  fs::path work_ = tree_.Root() / "work";
  fs::path recordDirectory_ = tree_.Root() / "record";
  Text directory_ = Utf8FromPath(work_) + static_cast<char>(fs::path::preferred_separator);
  std::unique_ptr<FileSystem> fileSystem_ = MakeFileSystem(Utf8FromPath(recordDirectory_));
  SteppingClock clock_;
};

}  // namespace tolvane::testing
