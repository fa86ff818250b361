// BatchRename against the floor it cannot beat: a bare renameat2 loop over
// the same names in the same kind of directory. Files are re-created outside
// the timing, so both sides time the renames (and BatchRename its record).
// The scratch folder is made in the temp directory (TMPDIR): a tmpfs there
// takes the disk out and leaves the CPU cost of each side.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "exec/batch_rename.h"
#include "platform/clock.h"
#include "platform/linux/linux_file_system.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

// A scratch folder with "work" (the entries) and "record" (the record file).
class Scratch {
 public:
  explicit Scratch(int count) {
    std::string pattern = (fs::temp_directory_path() / "batch-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    fs::create_directory(Work());
    fs::create_directory(RecordDirectory());
    oldNames_.reserve(static_cast<std::size_t>(count));
    newNames_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      const std::string number = std::to_string(1000000 + i).substr(1);
      oldNames_.push_back("photo_" + number + ".jpg");
      newNames_.push_back("holiday_" + number + ".jpg");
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

  // Empties the work folder and the record folder, then creates every old
  // name as an empty file.
  void Reset() const {
    for (const fs::path& directory : {Work(), RecordDirectory()}) {
      fs::remove_all(directory);
      fs::create_directory(directory);
    }
    const int directoryFd = open(Work().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const std::string& name : oldNames_) {
      const int fd =
          openat(directoryFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd < 0) std::abort();
      close(fd);
    }
    close(directoryFd);
  }

 private:
  fs::path root_;
  std::vector<std::string> oldNames_;
  std::vector<std::string> newNames_;
};

void BM_BatchRename(benchmark::State& state) {
  const Scratch scratch(static_cast<int>(state.range(0)));
  LinuxFileSystem fileSystem(Text(scratch.RecordDirectory().string()));
  const Text directory = scratch.Work().string() + "/";
  // The names are ASCII, so their Text is their UTF-8.
  RenameList list;
  for (std::size_t i = 0; i < scratch.OldNames().size(); ++i) {
    list.SetCellText(list.AppendRow(scratch.OldNames()[i]), New, scratch.NewNames()[i]);
  }
  const TimeSource now = [] { return CurrentTime(); };
  int progressCalls = 0;
  const BatchProgress progress = [&progressCalls](int, int) { ++progressCalls; };

  for (auto _ : state) {
    state.PauseTiming();
    scratch.Reset();
    state.ResumeTiming();
    const BatchOutcome outcome = BatchRename(directory, list, fileSystem, now, progress);
    if (outcome.succeeded != list.RowCount() || !outcome.recordWritten) {
      state.SkipWithError("a rename or the record failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  benchmark::DoNotOptimize(progressCalls);
}

// The seam reduced to one renameat2 per row on names that need no
// conversion: what BatchRename itself adds to the renames, with the real
// file system's conversions and checks taken out.
class BareFileSystem final : public FileSystem {
 public:
  BareFileSystem(const fs::path& work, const fs::path& recordDirectory)
      : directoryFd_(open(work.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
        recordPath_((recordDirectory / "jl.txt").string()) {}
  ~BareFileSystem() override { close(directoryFd_); }
  BareFileSystem(const BareFileSystem&) = delete;
  BareFileSystem& operator=(const BareFileSystem&) = delete;

  [[nodiscard]] char DirectorySeparator() const override { return '/'; }
  [[nodiscard]] std::vector<DirectoryEntry> Enumerate(const Text&) override { return {}; }
  [[nodiscard]] std::optional<std::uint32_t> Attributes(const Text&) override { return {}; }
  [[nodiscard]] bool RenameEntry(const Text&, const Text& oldName, const Text& newName) override {
    return renameat2(directoryFd_, oldName.c_str(), directoryFd_, newName.c_str(),
                     RENAME_NOREPLACE) == 0;
  }
  [[nodiscard]] bool FileExists(const Text&) override { return false; }
  [[nodiscard]] bool AppendText(const Text& path, const Text& text) override {
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    const bool written =
        fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0) close(fd);
    return written;
  }
  [[nodiscard]] Text RecordFilePath() override { return recordPath_; }

 private:
  int directoryFd_;
  Text recordPath_;
};

void BM_BatchRenameOverBareFileSystem(benchmark::State& state) {
  const Scratch scratch(static_cast<int>(state.range(0)));
  const Text directory = scratch.Work().string() + "/";
  RenameList list;
  for (std::size_t i = 0; i < scratch.OldNames().size(); ++i) {
    list.SetCellText(list.AppendRow(scratch.OldNames()[i]), New, scratch.NewNames()[i]);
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

BENCHMARK(BM_BatchRename)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BatchRenameOverBareFileSystem)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_BareRenameLoop)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tolvane
