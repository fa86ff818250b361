// BatchRename against the floor it cannot beat: a bare renameat2 loop over
// the same names in the same kind of directory. Files are re-created outside
// the timing, so both sides time the renames (and BatchRename its record).
// The scratch folder is made in the temp directory (TMPDIR): a tmpfs there
// takes the disk out and leaves the CPU cost of each side. One batch per
// repetition, each on a folder made afresh.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "bench_folder.h"
#include "exec/batch_rename.h"
#include "exec/history.h"
#include "exec/undo.h"
#include "platform/clock.h"
#include "platform/forwarding_file_system.h"
#include "platform/linux/file_system.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

// A scratch folder with "work" (the entries) and "record" (the record file).
// The names are those of every benchmark folder, Chinese ones and names
// without extension included; each becomes its name with "_v2" before the
// extension.
class Scratch {
 public:
  explicit Scratch(int count)
      : root_(bench::NewScratchDirectory("batch-" + std::to_string(count))),
        oldNames_(bench::EntryNamesUtf8(count)) {
    newNames_.reserve(oldNames_.size());
    for (const std::string& name : oldNames_) {
      newNames_.push_back(bench::WithSuffixBeforeExtension(name, "_v2"));
    }
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  [[nodiscard]] fs::path Work() const { return root_ / "work"; }
  [[nodiscard]] fs::path RecordDirectory() const { return root_ / "record"; }
  [[nodiscard]] const std::vector<std::string>& OldNames() const { return oldNames_; }
  [[nodiscard]] const std::vector<std::string>& NewNames() const { return newNames_; }

  // A row per name, old to new, as the window's list holds them.
  [[nodiscard]] RenameList Rows() const {
    RenameList list;
    for (std::size_t i = 0; i < oldNames_.size(); ++i) {
      list.SetCellText(list.AppendRow(bench::ToText(oldNames_[i])), Column::New,
                       bench::ToText(newNames_[i]));
    }
    return list;
  }

  // Re-creates the work folder with every old name as an empty file, and
  // an empty record folder.
  void Reset() const {
    fs::remove_all(RecordDirectory());
    fs::create_directory(RecordDirectory());
    bench::FillDirectory(Work(), oldNames_);
  }

 private:
  fs::path root_;
  std::vector<std::string> oldNames_;
  std::vector<std::string> newNames_;
};

// One batch per repetition over the scratch folder's names, through
// fileSystem, the record written where scratch keeps it.
// With history, each batch also writes the history beside the record, as
// the window's batches do.
void TimeBatches(benchmark::State& state, const Scratch& scratch, FileSystem& fileSystem,
                 bool history = false) {
  const Text directory = scratch.Work().string() + "/";
  // The rows hold the UTF-8 names themselves: this seam converts nothing.
  RenameList list = scratch.Rows();
  const TimeSource now = [] { return CurrentTime(); };
  int progressCalls = 0;
  const BatchProgress progress = [&progressCalls](int, int) { ++progressCalls; };

  for (auto _ : state) {
    state.PauseTiming();
    scratch.Reset();
    state.ResumeTiming();
    std::optional<HistoryWriter> writer;
    if (history) {
      writer.emplace(fileSystem,
                     HistoryPathBeside(fileSystem.RecordFilePath(), fileSystem.DirectorySeparator()),
                     NewHistoryId(), directory, now());
    }
    const BatchOutcome outcome =
        BatchRename(directory, list, fileSystem, now, progress, {}, {}, writer ? &*writer : nullptr);
    if (outcome.succeeded != list.RowCount() || !outcome.recordWritten ||
        !outcome.historyWritten) {
      state.SkipWithError("a rename, the record or the history failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  benchmark::DoNotOptimize(progressCalls);
}

void BM_BatchRename(benchmark::State& state) {
  const Scratch scratch(static_cast<int>(state.range(0)));
  LinuxFileSystem fileSystem(Text(scratch.RecordDirectory().string()));
  TimeBatches(state, scratch, fileSystem);
}

// The batch as the window runs it, the history written as it goes: against
// BM_BatchRename, what the history costs.
void BM_BatchRenameWithHistory(benchmark::State& state) {
  const Scratch scratch(static_cast<int>(state.range(0)));
  LinuxFileSystem fileSystem(Text(scratch.RecordDirectory().string()));
  TimeBatches(state, scratch, fileSystem, true);
}

// Taking a whole batch back, as the window's undo does: each entry looked
// up before its rename back and looked at again after. Against
// BM_BatchRename, what an undo costs beside the batch it takes back.
void BM_UndoBatch(benchmark::State& state) {
  const Scratch scratch(static_cast<int>(state.range(0)));
  LinuxFileSystem fileSystem(Text(scratch.RecordDirectory().string()));
  const Text directory = scratch.Work().string() + "/";
  const RenameList list = scratch.Rows();
  const TimeSource now = [] { return CurrentTime(); };

  for (auto _ : state) {
    state.PauseTiming();
    scratch.Reset();
    RenameList rows = list;
    const BatchJournal journal = BatchRename(directory, rows, fileSystem, now).journal;
    state.ResumeTiming();
    const UndoOutcome outcome = UndoBatch(journal, fileSystem, now);
    if (outcome.returned.size() != scratch.OldNames().size()) {
      state.SkipWithError("an entry did not go back");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The Linux file system with no identities to tell: no directory read for
// them and no look-up after a rename. BatchRename over it against
// BatchRename over the real one is what keeping the moved entries'
// identities for the undo costs.
class IdentityFreeFileSystem final : public ForwardingFileSystem {
 public:
  explicit IdentityFreeFileSystem(LinuxFileSystem& real) : ForwardingFileSystem(real) {}

  [[nodiscard]] EntryLookup LookUp(const Text&, const Text&) override { return {}; }
  [[nodiscard]] std::optional<DirectoryIdentities> ReadIdentities(const Text&,
                                                                  const NameBlock*) override {
    return std::nullopt;
  }
};

void BM_BatchRenameWithoutIdentities(benchmark::State& state) {
  const Scratch scratch(static_cast<int>(state.range(0)));
  LinuxFileSystem real(Text(scratch.RecordDirectory().string()));
  IdentityFreeFileSystem fileSystem(real);
  TimeBatches(state, scratch, fileSystem);
}

// The record reduced to one write per line of the bytes as they are.
class BareRecordFile final : public RecordFile {
 public:
  explicit BareRecordFile(int fd) : fd_(fd) {}
  ~BareRecordFile() override { static_cast<void>(Close()); }
  BareRecordFile(const BareRecordFile&) = delete;
  BareRecordFile& operator=(const BareRecordFile&) = delete;

  [[nodiscard]] bool Append(const Text& text) override {
    return write(fd_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }
  [[nodiscard]] bool Close() override {
    const bool closed = fd_ < 0 || close(fd_) == 0;
    fd_ = -1;
    return closed;
  }

 private:
  int fd_;
};

// The seam reduced to one renameat2 per row on names that need no
// conversion: what BatchRename itself adds to the renames, with the real
// file system's conversions and checks taken out. The moved entries'
// identities come as on the real one: the directory read (the real one's),
// and an fstatat where BatchRename looks one up.
class BareFileSystem final : public FileSystem {
 public:
  BareFileSystem(const fs::path& work, const fs::path& recordDirectory)
      : directoryFd_(open(work.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
        recordPath_((recordDirectory / "jl.txt").string()) {}
  ~BareFileSystem() override { close(directoryFd_); }
  BareFileSystem(const BareFileSystem&) = delete;
  BareFileSystem& operator=(const BareFileSystem&) = delete;

  [[nodiscard]] char DirectorySeparator() const override { return '/'; }
  void EnumerateInto(const Text&, EntrySink& sink) override { sink.Expect(0); }
  [[nodiscard]] std::optional<std::uint32_t> Attributes(const Text&) override { return {}; }
  [[nodiscard]] RenameStatus RenameEntry(const Text&, const Text& oldName,
                                         const Text& newName) override {
    if (renameat2(directoryFd_, oldName.c_str(), directoryFd_, newName.c_str(), RENAME_NOREPLACE) ==
        0)
      return {};
    return {RenameFault::Other, errno};
  }
  [[nodiscard]] std::optional<DirectoryIdentities> ReadIdentities(
      const Text& directory, const NameBlock* wanted) override {
    return reader_.ReadIdentities(directory, wanted);
  }
  [[nodiscard]] std::optional<DirectoryIdentities> ReadNumbers(const Text& directory) override {
    return reader_.ReadNumbers(directory);
  }
  [[nodiscard]] EntryLookup LookUp(const Text&, const Text& name) override {
    struct stat status {};
    if (fstatat(directoryFd_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return {};
    return {EntryLookup::State::Found,
            {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)}};
  }
  [[nodiscard]] bool FileExists(const Text&) override { return false; }
  [[nodiscard]] std::unique_ptr<RecordFile> OpenRecord(const Text& path) override {
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    return std::make_unique<BareRecordFile>(fd);
  }
  [[nodiscard]] Text RecordFilePath() override { return recordPath_; }

 private:
  int directoryFd_;
  Text recordPath_;
  LinuxFileSystem reader_;
};

void BM_BatchRenameOverBareFileSystem(benchmark::State& state) {
  const Scratch scratch(static_cast<int>(state.range(0)));
  const Text directory = scratch.Work().string() + "/";
  // The rows hold the UTF-8 names themselves: this seam converts nothing.
  RenameList list;
  for (std::size_t i = 0; i < scratch.OldNames().size(); ++i) {
    list.SetCellText(list.AppendRow(scratch.OldNames()[i]), Column::New, scratch.NewNames()[i]);
  }
  const TimeSource now = [] { return CurrentTime(); };

  for (auto _ : state) {
    state.PauseTiming();
    scratch.Reset();
    BareFileSystem fileSystem(scratch.Work(), scratch.RecordDirectory());
    state.ResumeTiming();
    if (BatchRename(directory, list, fileSystem, now).succeeded != list.RowCount()) {
      state.SkipWithError("a rename failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BareRenameLoop(benchmark::State& state) {
  const Scratch scratch(static_cast<int>(state.range(0)));

  for (auto _ : state) {
    state.PauseTiming();
    scratch.Reset();
    state.ResumeTiming();
    const int directoryFd = open(scratch.Work().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::size_t count = scratch.OldNames().size();
    for (std::size_t i = 0; i < count; ++i) {
      if (renameat2(directoryFd, scratch.OldNames()[i].c_str(), directoryFd,
                    scratch.NewNames()[i].c_str(), RENAME_NOREPLACE) != 0) {
        state.SkipWithError("a rename failed");
        break;
      }
    }
    close(directoryFd);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The 100,000-entry folders take seconds to make, so their batches are
// repeated fewer times.
void BatchSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

BENCHMARK(BM_BatchRename)->Apply(BatchSizes)->Arg(10000)->Repetitions(9);
BENCHMARK(BM_BatchRename)->Apply(BatchSizes)->Arg(100000)->Repetitions(5);
BENCHMARK(BM_BatchRenameWithHistory)->Apply(BatchSizes)->Arg(100000)->Repetitions(5);
BENCHMARK(BM_UndoBatch)->Apply(BatchSizes)->Arg(100000)->Repetitions(5);
BENCHMARK(BM_BatchRenameWithoutIdentities)->Apply(BatchSizes)->Arg(100000)->Repetitions(5);
BENCHMARK(BM_BatchRenameOverBareFileSystem)->Apply(BatchSizes)->Arg(10000)->Repetitions(9);
BENCHMARK(BM_BatchRenameOverBareFileSystem)->Apply(BatchSizes)->Arg(100000)->Repetitions(3);
BENCHMARK(BM_BareRenameLoop)->Apply(BatchSizes)->Arg(10000)->Repetitions(9);
BENCHMARK(BM_BareRenameLoop)->Apply(BatchSizes)->Arg(100000)->Repetitions(5);

}  // namespace
}  // namespace tolvane
