// The key cases of the rename, undo and forecast suites on a FAT image
// mounted through FUSE (fusefat), as a desktop mounts a USB stick: a file
// system that refuses RENAME_NOREPLACE and hard links, ignores letter case
// while numbering each spelling apart, and keeps no generation or birth
// time. Skipped, with the reason, where /dev/fuse or the tools are missing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "batch_fixture.h"
#include "exec/folder_names.h"
#include "exec/forecast.h"
#include "exec/undo.h"
#include "platform/linux/file_system.h"
#include "support/fat_mount.h"

namespace tolvane {
namespace {

using testing::BatchRenameTest;
using testing::ListOf;
using testing::TreeOf;
using testing::WriteFile;

class FuseFatTest : public BatchRenameTest {
 protected:
  void SetUp() override {
    if (!mount_.Mounted()) GTEST_SKIP() << "no FAT image mounted through FUSE: " << mount_.Why();
  }

  // Mounted on the work folder; unmounted before the fixture's tree goes.
  testing::FatMount mount_{testing::Utf8FromPath(work_)};
};

TEST_F(FuseFatTest, RenamesWithoutReplacingAnything) {
  WriteFile(work_ / "a.txt", "A");
  WriteFile(work_ / "c.txt", "C");
  WriteFile(work_ / "taken.txt", "T");
  RenameList list = ListOf({{"a.txt", "b.txt"}, {"c.txt", "TAKEN.TXT"}});
  const BatchOutcome outcome = Run(list);
  EXPECT_EQ(outcome.succeeded, 1);
  ASSERT_EQ(outcome.failures.size(), 1U);
  EXPECT_EQ(outcome.failures[0].fault, RenameFault::TargetExists);
  EXPECT_EQ(TreeOf(work_), (std::map<std::string, std::string>{
                               {"b.txt", "A"}, {"c.txt", "C"}, {"taken.txt", "T"}}));
}

// fusefat empties a folder it renames, whoever asks (mv too): no folder is
// renamed there, a chain of them neither, each fails with that reason,
// foreseen before the batch, and keeps its files. Elsewhere folders rename
// as ever.
TEST_F(FuseFatTest, NeverRenamesAFolder) {
  ASSERT_TRUE(fileSystem_->EmptiesRenamedFolders(directory_));
  EXPECT_FALSE(fileSystem_->EmptiesRenamedFolders(testing::Utf8FromPath(work_.parent_path())));
  std::filesystem::create_directory(work_ / "photos");
  std::filesystem::create_directory(work_ / "notes");
  WriteFile(work_ / "photos" / "1.jpg", "P");
  RenameList list = ListOf({{"photos", "albums"}, {"notes", "photos"}});

  FolderNames folder = ReadFolderNames(*fileSystem_, directory_);
  const ForecastBasis basis(list, &folder, *fileSystem_, nullptr, directory_, true);
  EXPECT_EQ(ForecastBatch(list, &folder, basis, *fileSystem_),
            (std::vector<RowForecast>{{ForecastVerdict::FolderEmptied},
                                      {ForecastVerdict::FolderEmptied}}));

  const BatchOutcome outcome = Run(list);
  EXPECT_EQ(outcome.succeeded, 0);
  std::vector<RenameFault> faults;
  for (const RenameStatus& failure : outcome.failures) faults.push_back(failure.fault);
  EXPECT_EQ(faults, (std::vector<RenameFault>{RenameFault::FolderEmptied, RenameFault::FolderEmptied}));
  EXPECT_EQ(TreeOf(work_), (std::map<std::string, std::string>{
                               {"notes", "<dir>"}, {"photos", "<dir>"}, {"photos/1.jpg", "P"}}));
}

// The name appears while the entry is on its way: written into the
// reservation, as a program that creates it without O_EXCL would.
TEST_F(FuseFatTest, ANameTakenMeanwhileKeepsItsEntry) {
  WriteFile(work_ / "a.txt", "A");
  const int fd = open(work_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const RenameStatus status = detail::RenameOverReservation(fd, "a.txt", "b.txt", false, [&] {
    std::ofstream(work_ / "b.txt", std::ios::binary) << "B";
  });
  close(fd);
  EXPECT_EQ(status.fault, RenameFault::TargetExists);
  EXPECT_EQ(TreeOf(work_), (std::map<std::string, std::string>{{"a.txt", "A"}, {"b.txt", "B"}}));
}

TEST_F(FuseFatTest, ForeseesAndMakesChangesOfCase) {
  WriteFile(work_ / "x1.txt", "X");
  WriteFile(work_ / "Y1.TXT", "Y");
  WriteFile(work_ / "abc.txt", "A");
  ASSERT_TRUE(fileSystem_->IgnoresCase(directory_));
  RenameList list = ListOf({{"x1.txt", "y1.txt"}, {"abc.txt", "ABC.txt"}});
  FolderNames folder = ReadFolderNames(*fileSystem_, directory_);
  const std::vector<RowForecast> forecasts = ForecastBatch(list, &folder, *fileSystem_);
  EXPECT_EQ(forecasts, (std::vector<RowForecast>{{ForecastVerdict::TargetExists}, {}}));
  const BatchOutcome outcome = Run(list);
  EXPECT_EQ(outcome.succeeded, 1);
  EXPECT_EQ(TreeOf(work_), (std::map<std::string, std::string>{
                               {"ABC.txt", "A"}, {"Y1.TXT", "Y"}, {"x1.txt", "X"}}));
}

// No number here is sure to be the entry's own: the undo keeps the entry
// and says the program cannot be sure, never guessing.
TEST_F(FuseFatTest, UndoKeepsWhatItCannotBeSureOf) {
  WriteFile(work_ / "a.txt", "A");
  RenameList list = ListOf({{"a.txt", "b.txt"}});
  const BatchOutcome batch = Run(list);
  ASSERT_EQ(batch.succeeded, 1);
  const UndoOutcome undo = UndoBatch(batch.journal, *fileSystem_, std::ref(clock_));
  EXPECT_TRUE(undo.returned.empty());
  EXPECT_EQ(undo.keptReasons, std::vector<KeptReason>{KeptReason::NoIdentity});
  EXPECT_EQ(TreeOf(work_), (std::map<std::string, std::string>{{"b.txt", "A"}}));
}

}  // namespace
}  // namespace tolvane
