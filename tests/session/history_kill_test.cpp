// kill -9 in the middle of a batch, then a new run of the program takes the
// batch back from the history: every rename the history holds goes back,
// nothing else moves, and the history misses at most the renames it holds
// back before writing them (kHistoryWriteEvery).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "../exec/temp_tree.h"
#include "exec/history.h"
#include "platform/linux/file_system.h"
#include "session/rename_session.h"
#include "support/child_process.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using testing::WriteFile;

constexpr int kRows = 1000;  // below the size whose identities are read apart

[[nodiscard]] std::string OldName(int k) {
  char name[16];
  std::snprintf(name, sizeof name, "f%04d", k);
  return name;
}

// The batch stops for good at its clock's reading given by the parameter
// (the first reading is the batch's start, then one per rename done): the
// kill lands exactly there, before that rename's record line.
class HistoryKillTest : public ::testing::TestWithParam<int> {
 protected:
  HistoryKillTest() {
    fs::create_directory(work_);
    fs::create_directory(record_);
    for (int k = 0; k < kRows; ++k) WriteFile(work_ / OldName(k), OldName(k));
  }

  void RunAndKill(int stopAt) {
    const bool killed = testing::RunAndKill([&](const std::function<void()>& signal) {
      int readings = 0;
      LinuxFileSystem fileSystem{Text(record_.string())};
      RenameSession session(fileSystem, [&] {
        if (++readings == stopAt) {
          signal();
          for (;;) pause();
        }
        return DateTime{2026, 12, 14, 9, 8, 7};
      });
      session.Choose(Text(work_.string()), true, false);
      InsertSettings settings;
      settings.modeChecked = true;
      settings.text = "_x";
      settings.positionText = "0";
      settings.append = true;
      static_cast<void>(session.ApplyRule(settings));
      static_cast<void>(session.Execute());
    });
    ASSERT_TRUE(killed) << "the batch ended before it was killed";
  }

  testing::TempTree tree_;
  fs::path work_ = tree_.Root() / "work";
  fs::path record_ = tree_.Root() / "record";
};

TEST_P(HistoryKillTest, ANewRunTakesBackEveryRenameTheHistoryHolds) {
  const int stopAt = GetParam();
  RunAndKill(stopAt);
  if (HasFatalFailure()) return;
  const int renamed = stopAt - 1;  // done before the reading that stopped it

  LinuxFileSystem fileSystem{Text(record_.string())};
  RenameSession session(fileSystem, [] { return DateTime{2026, 12, 14, 10, 0, 0}; });
  session.Choose(Text(work_.string()), true, false);
  int held = 0;
  if (session.CanUndo()) {
    const std::optional<UndoOutcome> undo = session.Undo();
    ASSERT_TRUE(undo);
    EXPECT_TRUE(undo->kept.empty());
    held = static_cast<int>(undo->returned.size());
  }
  EXPECT_LE(held, renamed) << "a rename that was never done";
  EXPECT_LE(renamed - held, static_cast<int>(kHistoryWriteEvery)) << "too much left out";
  // The renames the history held are back, in order; the rest stay done,
  // and nothing else moved.
  std::size_t entries = 0;
  for (const auto& entry : fs::directory_iterator(work_)) {
    static_cast<void>(entry);
    ++entries;
  }
  EXPECT_EQ(entries, static_cast<std::size_t>(kRows));
  for (int k = 0; k < kRows; ++k) {
    const bool stillRenamed = k >= held && k < renamed;
    const fs::path name = work_ / (stillRenamed ? OldName(k) + "_x" : OldName(k));
    ASSERT_TRUE(fs::exists(name)) << name;
    ASSERT_EQ(testing::ReadFile(name), OldName(k));
  }
}

INSTANTIATE_TEST_SUITE_P(ReadingsOfTheClock, HistoryKillTest,
                         ::testing::Values(2, 64, 66, 130, 500, 999));

}  // namespace
}  // namespace tolvane
