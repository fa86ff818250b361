// The whole job through the real window under the offscreen platform:
// choose a 100,000-file folder, pick the insert rule, append "_v2" to every
// base name, execute, pick another rule. Next to it the same renames done
// by mmv on a folder of the same names. mmv's one pattern pair cannot tell
// names without "." apart, so both sides get a folder whose every name has
// an extension; mmv's "*.*" -> "#1_v2.#2" then matches the window's job
// name for name.
#include "window_bench.h"

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "platform/linux/curl_http_client.h"
#include "platform/linux/linux_file_system.h"
#include "support/fake_desktop.h"
#include "ui/main_window.h"

extern char** environ;

namespace tolvane::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kEndToEndCount = 100000;

// A shown window over the real file system; the folder chooser answers
// folderToChoose. The record file goes to recordDirectory.
class WindowUnderTest {
 public:
  explicit WindowUnderTest(const fs::path& recordDirectory)
      : fileSystem_(Text(recordDirectory.string())),
        window_({fileSystem_, desktop_, http_, Text()}) {
    window_.RunCreatedEvent();
    window_.show();
    if (!QTest::qWaitForWindowExposed(&window_)) std::abort();
  }

  void ChooseFolder(const fs::path& folder) { desktop_.folderToChoose = ToText(folder.string()); }

  void Click(const char* name) { QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton); }

  void Type(const char* name, const char* text) {
    auto* box = Find<QLineEdit>(name);
    box->setFocus();
    QTest::keyClicks(box, QString::fromLatin1(text));
  }

  [[nodiscard]] MainWindow& Window() { return window_; }

 private:
  template <typename Widget>
  Widget* Find(const char* name) {
    auto* widget = window_.findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr) std::abort();
    return widget;
  }

  LinuxFileSystem fileSystem_;
  testing::FakeDesktop desktop_;
  CurlHttpClient http_;
  MainWindow window_;
};

// Entries of folder whose name holds "_v2.".
int RenamedEntries(const fs::path& folder) {
  int renamed = 0;
  DIR* directory = opendir(folder.c_str());
  if (directory == nullptr) return 0;
  while (const dirent* entry = readdir(directory)) {
    if (std::strstr(entry->d_name, "_v2.") != nullptr) ++renamed;
  }
  closedir(directory);
  return renamed;
}

void BM_EndToEndWindow(benchmark::State& state) {
  const std::vector<std::string> names = EntryNamesUtf8(kEndToEndCount, true);
  const fs::path folder = NewScratchDirectory("window");
  const fs::path records = NewScratchDirectory("window-record");
  for (auto _ : state) {
    state.PauseTiming();
    FillDirectory(folder, names);
    fs::remove_all(records);
    fs::create_directory(records);
    auto window = std::make_unique<WindowUnderTest>(records);
    window->ChooseFolder(folder);
    state.ResumeTiming();

    window->Click("BrowseButton");
    window->Click("InsertModeRadio");
    window->Click("AppendCheck");
    window->Type("InsertTextBox", "_v2");
    window->Click("ExecuteButton");
    window->Click("ReplaceModeRadio");
    QCoreApplication::processEvents();

    state.PauseTiming();
    const int renamed = RenamedEntries(folder);
    window.reset();
    state.ResumeTiming();
    if (renamed != kEndToEndCount) {
      state.SkipWithError(("the window renamed " + std::to_string(renamed)).c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kEndToEndCount);
}

// Runs mmv in folder and waits for it; its exit status, or -1 when it
// could not be started.
int RunMmv(const fs::path& folder) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::string program = "mmv";
  std::string mode = "-r";
  std::string from = "*.*";
  std::string to = "#1_v2.#2";
  char* arguments[] = {program.data(), mode.data(), from.data(), to.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void BM_EndToEndMmv(benchmark::State& state) {
  const std::vector<std::string> names = EntryNamesUtf8(kEndToEndCount, true);
  const fs::path folder = NewScratchDirectory("mmv");
  for (auto _ : state) {
    state.PauseTiming();
    FillDirectory(folder, names);
    state.ResumeTiming();
    const int status = RunMmv(folder);
    state.PauseTiming();
    const int renamed = RenamedEntries(folder);
    state.ResumeTiming();
    if (status != 0 || renamed != kEndToEndCount) {
      state.SkipWithError(status < 0 ? "mmv could not be run" : "mmv did not rename every entry");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kEndToEndCount);
}

BENCHMARK(BM_EndToEndWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK(BM_EndToEndMmv)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);

// A line of /proc/self/status in bytes, or -1.
double StatusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t length = std::strlen(field);
  while (std::getline(status, line)) {
    if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':') {
      return std::stod(line.substr(length + 1)) * 1024;
    }
  }
  return -1;
}

// Sets VmHWM back to the present resident size.
bool ResetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

}  // namespace

std::optional<WindowMemory> MeasureWindowMemory(int count) {
  const fs::path& folder = ListingFolder(count);
  const fs::path records = NewScratchDirectory("memory-record");
  WindowUnderTest window(records);
  window.ChooseFolder(folder);
  QCoreApplication::processEvents();
  malloc_trim(0);
  if (!ResetPeakResident()) return std::nullopt;
  const double peakBefore = StatusBytes("VmHWM");
  const double residentBefore = StatusBytes("VmRSS");

  window.Click("BrowseButton");
  QCoreApplication::processEvents();

  const double peakAfter = StatusBytes("VmHWM");
  const double residentAfter = StatusBytes("VmRSS");
  if (peakBefore < 0 || peakAfter < 0 || window.Window().List().RowCount() != count) {
    return std::nullopt;
  }
  return WindowMemory{count, peakAfter - peakBefore, residentAfter - residentBefore};
}

}  // namespace tolvane::bench
