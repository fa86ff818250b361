// BatchRename and its record file under the faults that once made the
// record lie: a killed process, a short write, a full disk, and a record
// path that is a FIFO or a link; and renames that did nothing.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "batch_fixture.h"
#include "exec/batch_rename.h"
#include "platform/system.h"
#include "support/child_process.h"
#include "support/fake_desktop.h"
#include "temp_tree.h"

namespace tolvane {
namespace {

using testing::BatchRenameTest;
using testing::FakeDesktop;
using testing::kFailed;
using testing::kSucceeded;
using testing::kUtf8Arrow;
using testing::kUtf8Separator;
using testing::ListOf;
using testing::ReadFile;
using testing::RecordLineBytes;
using testing::ResultsOf;
using testing::RunInChild;
using testing::TreeOf;
using testing::WriteFile;
namespace fs = std::filesystem;

// The exit code of a child that could not set up what the test needs.
constexpr int kCannotArrange = 77;

// The three-row batch the fault tests run: a→b, c→d, e→f.
RenameList ThreeRows(const fs::path& work) {
  for (const char* name : {"a", "c", "e"}) WriteFile(work / name, name);
  return ListOf({{"a", "b"}, {"c", "d"}, {"e", "f"}});
}

const std::map<std::string, std::string> kThreeRenamed = {{"b", "a"}, {"d", "c"}, {"f", "e"}};

// The error box of a batch whose record was lost, naming the record file.
void ExpectRecordErrorBox(const BatchOutcome& outcome, const Text& recordPath) {
  EXPECT_TRUE(outcome.recordAttempted);
  EXPECT_FALSE(outcome.recordWritten);
  FakeDesktop desktop;
  ReportBatchOutcome(outcome, desktop);
  ASSERT_EQ(desktop.messageBoxes.size(), 1U);
  EXPECT_TRUE(desktop.messageBoxes[0].text.ends_with("\r\n" + recordPath));
  EXPECT_EQ(desktop.messageBoxes[0].flags, kMessageError);
}

TEST_F(BatchRenameTest, EachLineIsInTheFileBeforeTheNextRename) {
  RenameList list = ThreeRows(work_);
  // The clock is read for each line right after its rename, before the
  // line is written: the file then holds the lines of the earlier renames.
  std::vector<std::string> seen;
  testing::SteppingClock clock;
  BatchRename(directory_, list, *fileSystem_, [&] {
    seen.push_back(RecordExists() ? Record() : "<none>");
    return clock();
  });

  const std::string line0 = RecordLineBytes(0, "a", "b");
  const std::string line1 = RecordLineBytes(1, "c", "d");
  EXPECT_EQ(seen, (std::vector<std::string>{"<none>", "\r\n" + line0, "\r\n" + line0 + line1}));
  EXPECT_EQ(Record(), "\r\n" + line0 + line1 + RecordLineBytes(2, "e", "f"));
}

TEST_F(BatchRenameTest, ExistingRecordIsLeftAloneByABatchWithoutSuccess) {
  WriteFile(recordDirectory_ / "jl.txt", "old\r\n");
  const auto before = fs::last_write_time(recordDirectory_ / "jl.txt");
  RenameList list = ListOf({{"missing", "x"}});

  const BatchOutcome outcome = Run(list);

  EXPECT_FALSE(outcome.recordAttempted);
  EXPECT_EQ(Record(), "old\r\n");
  EXPECT_EQ(fs::last_write_time(recordDirectory_ / "jl.txt"), before);
}

// A.txt and a.txt, two hard links to one file: the kernel reports the
// rename between them done while nothing moves, so it must read 失败 and
// leave no line.
TEST_F(BatchRenameTest, RenameBetweenTwoHardLinksFailsWithoutALine) {
  WriteFile(work_ / "A.txt", "A");
  ASSERT_EQ(link((work_ / "A.txt").c_str(), (work_ / "a.txt").c_str()), 0);
  WriteFile(work_ / "b", "B");
  RenameList list = ListOf({{"A.txt", "a.txt"}, {"b", "c"}});

  const BatchOutcome outcome = Run(list);

  EXPECT_EQ(ResultsOf(list), (std::vector<Text>{kFailed, kSucceeded}));
  EXPECT_EQ(TreeOf(work_),
            (std::map<std::string, std::string>{{"A.txt", "A"}, {"a.txt", "A"}, {"c", "B"}}));
  EXPECT_EQ(Record(), "\r\n" + RecordLineBytes(0, "b", "c"));
  EXPECT_TRUE(outcome.recordWritten);

  RenameList alone = ListOf({{"a.txt", "A.txt"}});
  EXPECT_FALSE(Run(alone).recordAttempted);
  EXPECT_EQ(ResultsOf(alone), std::vector<Text>{kFailed});
}

// What stands at the record's path instead of a plain file. The batch must
// neither block nor write anywhere, the renames still happen, and the error
// box names the path. `check` looks at the disk afterwards.
struct PlantedRecord {
  const char* label;
  std::function<void(const fs::path& record, const fs::path& other)> plant;
  std::function<void(const fs::path& record, const fs::path& other)> check;
};

class PlantedRecordTest : public BatchRenameTest,
                          public ::testing::WithParamInterface<PlantedRecord> {};

TEST_P(PlantedRecordTest, IsRefusedAndReported) {
  const fs::path record = recordDirectory_ / "jl.txt";
  const fs::path other = tree_.Root() / "other.txt";
  WriteFile(other, "#!/bin/sh\n");
  GetParam().plant(record, other);
  RenameList list = ThreeRows(work_);

  const BatchOutcome outcome = Run(list);

  EXPECT_EQ(ResultsOf(list), (std::vector<Text>{kSucceeded, kSucceeded, kSucceeded}));
  EXPECT_EQ(TreeOf(work_), kThreeRenamed);
  EXPECT_EQ(outcome.recordPath, Text(record.string()));
  ExpectRecordErrorBox(outcome, outcome.recordPath);
  EXPECT_EQ(ReadFile(other), "#!/bin/sh\n");
  GetParam().check(record, other);

  // With nothing renamed there is nothing to record and nothing to report.
  RenameList failing = ListOf({{"missing", "x"}});
  const BatchOutcome quiet = Run(failing);
  FakeDesktop desktop;
  ReportBatchOutcome(quiet, desktop);
  EXPECT_TRUE(desktop.messageBoxes.empty());
}

void MakeFifo(const fs::path& record, const fs::path&) {
  ASSERT_EQ(mkfifo(record.c_str(), 0644), 0);
}

void StillAFifo(const fs::path& record, const fs::path&) {
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(record)));
}

// A reader held open for the whole test, so that opening for writing
// would succeed and only the file's kind can refuse it.
int fifoReader = -1;

INSTANTIATE_TEST_SUITE_P(
    Kinds, PlantedRecordTest,
    ::testing::Values(PlantedRecord{"Fifo", MakeFifo, StillAFifo},
                      PlantedRecord{"FifoWithAReader",
                                    [](const fs::path& record, const fs::path& other) {
                                      MakeFifo(record, other);
                                      fifoReader =
                                          open(record.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                                      ASSERT_GE(fifoReader, 0);
                                    },
                                    [](const fs::path& record, const fs::path& other) {
                                      StillAFifo(record, other);
                                      char byte = 0;
                                      EXPECT_LE(read(fifoReader, &byte, 1), 0)
                                          << "a byte went into the FIFO";
                                      close(fifoReader);
                                    }},
                      PlantedRecord{"LinkToAnotherFile",
                                    [](const fs::path& record, const fs::path& other) {
                                      fs::create_symlink(other, record);
                                    },
                                    [](const fs::path& record, const fs::path& other) {
                                      EXPECT_EQ(fs::read_symlink(record), other);
                                    }},
                      PlantedRecord{"DanglingLink",
                                    [](const fs::path& record, const fs::path& other) {
                                      fs::create_symlink(other.parent_path() / "planted.sh",
                                                         record);
                                    },
                                    [](const fs::path& record, const fs::path& other) {
                                      EXPECT_TRUE(fs::is_symlink(record));
                                      EXPECT_FALSE(fs::exists(
                                          fs::symlink_status(other.parent_path() / "planted.sh")));
                                    }}),
    [](const auto& info) { return std::string(info.param.label); });

// A real short write: a file size limit that falls inside a line, in a
// process set up as the program's own start-up does, so write returns what
// fitted and then EFBIG instead of SIGXFSZ ending the batch. The record
// keeps only whole lines, the renames all happen, the error box shows, and
// the next batch (without the limit) starts clean.
class ShortWriteTest : public BatchRenameTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShortWriteTest, LeavesNoPartialLine) {
  const std::string old = "\r\n" + RecordLineBytes(0, "x", "y");
  WriteFile(recordDirectory_ / "jl.txt", old);
  const std::string line0 = RecordLineBytes(0, "a", "b");
  const int wholeLines = GetParam();
  // The limit falls five bytes into the piece after the whole ones.
  const std::size_t limit = old.size() + (wholeLines == 0 ? 0 : 2 + line0.size()) + 5;
  const std::string kept = wholeLines == 0 ? old : old + "\r\n" + line0;
  RenameList list = ThreeRows(work_);

  EXPECT_EQ(RunInChild([&] {
              PrepareProcess();
              const rlimit fileSize{limit, RLIM_INFINITY};
              ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &fileSize), 0);
              const BatchOutcome outcome = Run(list);
              EXPECT_EQ(ResultsOf(list), (std::vector<Text>{kSucceeded, kSucceeded, kSucceeded}));
              ExpectRecordErrorBox(outcome, fileSystem_->RecordFilePath());
            }),
            0);
  EXPECT_EQ(TreeOf(work_), kThreeRenamed);
  EXPECT_EQ(Record(), kept);

  WriteFile(work_ / "g", "G");
  RenameList next = ListOf({{"g", "h"}});
  testing::SteppingClock clock;
  EXPECT_TRUE(BatchRename(directory_, next, *fileSystem_, std::ref(clock)).recordWritten);
  EXPECT_EQ(Record(), kept + "\r\n" + RecordLineBytes(0, "g", "h"));
}

INSTANTIATE_TEST_SUITE_P(WholeLinesBefore, ShortWriteTest, ::testing::Values(0, 1));

// A real full disk: a one-page tmpfs over the record folder, mounted in a
// child's own mount namespace (so it needs the right to mount; skipped
// without). The write that crosses into the second page falls short with
// ENOSPC.
TEST_F(BatchRenameTest, FullDiskLeavesNoPartialLine) {
  const std::string line0 = RecordLineBytes(0, "a", "b");
  RenameList list = ThreeRows(work_);
  const int status = RunInChild([&] {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", recordDirectory_.c_str(), "tmpfs", 0, "size=4k") != 0) {
      _exit(kCannotArrange);
    }
    // The batch's CR LF and first line fit; the second line does not.
    const std::string filler(4096 - 2 - line0.size() - 10, '#');
    WriteFile(recordDirectory_ / "jl.txt", filler);
    ASSERT_EQ(fs::file_size(recordDirectory_ / "jl.txt"), filler.size());

    const BatchOutcome outcome = Run(list);

    EXPECT_EQ(ResultsOf(list), (std::vector<Text>{kSucceeded, kSucceeded, kSucceeded}));
    ExpectRecordErrorBox(outcome, fileSystem_->RecordFilePath());
    EXPECT_EQ(Record(), filler + "\r\n" + line0);
  });
  if (status == kCannotArrange) GTEST_SKIP() << "no right to mount a tmpfs here";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(TreeOf(work_), kThreeRenamed);
}

// The record line of one successful rename split into its names; false
// when line is not a whole record line.
bool SplitRecordLine(const std::string& line, std::string& oldName, std::string& newName) {
  const auto separator = line.find(kUtf8Separator);
  const auto arrow = line.find(kUtf8Arrow);
  if (separator == std::string::npos || arrow == std::string::npos || arrow < separator) {
    return false;
  }
  oldName =
      line.substr(separator + kUtf8Separator.size(), arrow - separator - kUtf8Separator.size());
  newName = line.substr(arrow + kUtf8Arrow.size());
  return true;
}

// kill -9 from outside in the middle of a large batch: every entry renamed
// on disk has its line, but for at most the one whose rename was in
// flight, and every line names a rename done. The child says when its
// 500th rename is done; the kill follows at once (most often landing
// between that rename and its line) or a few milliseconds later, wherever
// the batch then is.
class KilledBatchTest : public BatchRenameTest, public ::testing::WithParamInterface<int> {
 protected:
  // Runs the batch over list in a child process and kills it GetParam()
  // milliseconds after the batch has read its clock for the signalAt-th
  // record line.
  void RunAndKill(RenameList& list, int signalAt) {
    const bool killed = testing::RunAndKill(
        [&](const std::function<void()>& signal) {
          int readings = 0;
          static_cast<void>(BatchRename(directory_, list, *fileSystem_, [&] {
            if (++readings == signalAt) signal();
            return DateTime{2015, 5, 26, 2, 27, 39};
          }));
        },
        std::chrono::milliseconds(GetParam()));
    ASSERT_TRUE(killed) << "the batch ended before it was killed";
  }
};

TEST_P(KilledBatchTest, KeepsALineForEveryRenameButTheOneInFlight) {
  constexpr int kRows = 10000;
  constexpr int kSignalAt = 500;
  RenameList list;
  std::vector<std::string> oldNames;
  std::vector<std::string> newNames;
  for (int i = 0; i < kRows; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%05d", i);
    oldNames.push_back(std::string("f") + name);
    newNames.push_back(std::string("g") + name);
    WriteFile(work_ / oldNames.back(), "");
    list.SetCellText(list.AppendRow(oldNames.back()), Column::New, newNames.back());
  }
  RunAndKill(list, kSignalAt);
  if (HasFatalFailure()) return;

  int renamed = 0;
  while (renamed < kRows && fs::exists(work_ / newNames[static_cast<std::size_t>(renamed)])) {
    ++renamed;
  }
  for (int i = renamed; i < kRows; ++i) {
    ASSERT_TRUE(fs::exists(work_ / oldNames[static_cast<std::size_t>(i)])) << i;
  }
  const std::string record = Record();
  ASSERT_TRUE(record.starts_with("\r\n"));
  ASSERT_TRUE(record.ends_with("\r\n")) << "a partial line";
  int lines = 0;
  for (std::size_t start = 2; start < record.size(); ++lines) {
    const std::size_t end = record.find("\r\n", start);
    std::string oldName;
    std::string newName;
    ASSERT_TRUE(SplitRecordLine(record.substr(start, end - start), oldName, newName)) << lines;
    ASSERT_LT(lines, renamed) << "a line for a rename that did not happen";
    EXPECT_EQ(oldName, oldNames[static_cast<std::size_t>(lines)]);
    EXPECT_EQ(newName, newNames[static_cast<std::size_t>(lines)]);
    start = end + 2;
  }
  EXPECT_GE(lines, kSignalAt - 1);
  EXPECT_LT(renamed, kRows) << "the batch was not killed in its middle";
  EXPECT_LE(renamed - lines, 1) << renamed << " renamed, " << lines << " lines";
}

// kill -9 in the middle of 5,000 swaps, each turning through a temporary
// name: the record, replayed on the folder as it was, gives the folder as
// it is, but for at most the rename in flight, so every entry left under a
// temporary name has the line that names it but for at most that one.
TEST_P(KilledBatchTest, LeavesNoTemporaryNameTheRecordDoesNotName) {
  constexpr int kRows = 10000;
  constexpr int kSignalAt = 700;
  RenameList list;
  std::map<std::string, std::string> replay;  // name -> content, each its first name
  for (int i = 0; i < kRows; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%05d", i);
    char other[16];
    std::snprintf(other, sizeof other, "f%05d", i ^ 1);
    WriteFile(work_ / name, name);
    replay[name] = name;
    list.SetCellText(list.AppendRow(name), Column::New, other);
  }
  RunAndKill(list, kSignalAt);
  if (HasFatalFailure()) return;

  const std::string record = Record();
  ASSERT_TRUE(record.ends_with("\r\n")) << "a partial line";
  int lines = 0;
  for (std::size_t start = 2; start < record.size(); ++lines) {
    const std::size_t end = record.find("\r\n", start);
    std::string oldName;
    std::string newName;
    ASSERT_TRUE(SplitRecordLine(record.substr(start, end - start), oldName, newName)) << lines;
    ASSERT_TRUE(replay.contains(oldName) && !replay.contains(newName)) << oldName << " " << newName;
    replay[newName] = replay[oldName];
    replay.erase(oldName);
    start = end + 2;
  }
  EXPECT_GE(lines, kSignalAt - 1);
  const std::map<std::string, std::string> disk = TreeOf(work_);
  std::vector<std::string> unrecorded;  // on disk, not where the record puts them
  for (const auto& [name, content] : disk) {
    const auto found = replay.find(name);
    if (found == replay.end() || found->second != content) unrecorded.push_back(name);
  }
  EXPECT_EQ(disk.size(), replay.size());
  EXPECT_LE(unrecorded.size(), 1U) << "more than the rename in flight is missing from the record";
  std::size_t aside = 0;
  for (const auto& [name, content] : disk) aside += name.starts_with("~tolvane-") ? 1 : 0;
  EXPECT_LE(aside, 1U) << "a stop or a kill leaves at most one cycle open";
}

INSTANTIATE_TEST_SUITE_P(MillisecondsAfterTheSignal, KilledBatchTest, ::testing::Values(0, 10));

}  // namespace
}  // namespace tolvane
