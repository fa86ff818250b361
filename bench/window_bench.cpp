// The window's own share: choosing a 100,000-file folder until the list is
// painted, against the bare readdir loop of listing_bench.cpp on the same
// folder; and what the rows add to the resident memory, once and over
// repeated use of one window.
//
// The whole job through the real window under the offscreen platform:
// choose a 100,000-file folder, pick the insert rule, append "_v2" to every
// base name, execute, pick another rule. Next to it the same renames done
// by mmv on a folder of the same names. mmv's one pattern pair cannot tell
// names without "." apart, so both sides get a folder whose every name has
// an extension; mmv's "*.*" -> "#1_v2.#2" then matches the window's job
// name for name. Under both, the bare loops of readdir and renameat2 that
// no renamer can beat.
#include "window_bench.h"

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/wait.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "platform/linux/http_client.h"
#include "platform/linux/file_system.h"
#include "support/fake_desktop.h"
#include "ui/main_window.h"

extern char** environ;

namespace tolvane::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kEndToEndCount = 100000;
constexpr int kListingCount = 100000;

// Counts the paint events a widget receives.
class PaintCounter final : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  [[nodiscard]] int Paints() const { return paints_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    static_cast<void>(watched);
    if (event->type() == QEvent::Paint) ++paints_;
    return false;
  }

 private:
  int paints_ = 0;
};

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

  // Clicks a control and handles events until the listing, batch or undo
  // it started has ended and its end has been shown.
  void Click(const char* name) {
    QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton);
    static_cast<void>(WaitUntilIdle());
  }

  // Handles events as they come, sleeping in between (a loop that polled
  // would take a core from the job it waits for), until done says so;
  // false when ten seconds went by first.
  template <typename Done>
  static bool WaitUntil(const Done& done) {
    bool late = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&late] { late = true; });
    watchdog.start(10000);
    while (!done() && !late) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
  }
  bool WaitUntilIdle() {
    return WaitUntil([this] { return !window_.Busy(); });
  }

  void Type(const char* name, const char* text) {
    auto* box = Find<QLineEdit>(name);
    box->setFocus();
    QTest::keyClicks(box, QString::fromLatin1(text));
  }

  // Sets a box's whole text at once: one text-changed event, one pass.
  void SetText(const char* name, const char* text) {
    Find<QLineEdit>(name)->setText(QString::fromLatin1(text));
  }

  // Clicks BrowseButton and handles events until the list's viewport has
  // painted; false when it has not painted within ten seconds.
  bool BrowseUntilPainted() { return ClickUntilPainted("BrowseButton"); }

  // The same for the named button.
  bool ClickUntilPainted(const char* button) {
    auto* view = Find<QTableView>("RenameList");
    PaintCounter counter(view->viewport());
    // The listing ends apart from the click: only a paint after the rows
    // were replaced shows them.
    int paintsBeforeRows = -1;
    const QMetaObject::Connection reset =
        QObject::connect(view->model(), &QAbstractItemModel::modelReset,
                         [&] { paintsBeforeRows = counter.Paints(); });
    QTest::mouseClick(Find<QAbstractButton>(button), Qt::LeftButton);
    const bool painted =
        WaitUntil([&] { return paintsBeforeRows >= 0 && counter.Paints() > paintsBeforeRows; });
    QObject::disconnect(reset);
    return painted;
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

// From a click on button until the list's first paint with the new rows.
// The shown window lists the folder once before timing, as a user's window
// has listed something before: the rows each click replaces are then the
// folder's own 100,000.
void TimeListingClicks(benchmark::State& state, const char* button) {
  const fs::path& folder = ListingFolder(kListingCount);
  const fs::path records = NewScratchDirectory("listing-record");
  WindowUnderTest window(records);
  window.ChooseFolder(folder);
  bool painted = window.BrowseUntilPainted();
  for (auto _ : state) {
    painted = window.ClickUntilPainted(button) && painted;
  }
  if (!painted || window.Window().List().RowCount() != kListingCount) {
    state.SkipWithError(painted ? "the window missed entries" : "the list was never painted");
  }
  state.SetItemsProcessed(state.iterations() * kListingCount);
}

// BrowseButton, the chooser answering at once.
void BM_WindowListing(benchmark::State& state) { TimeListingClicks(state, "BrowseButton"); }
// RefreshButton: the shown folder read again.
void BM_WindowRefresh(benchmark::State& state) { TimeListingClicks(state, "RefreshButton"); }

BENCHMARK(BM_WindowListing)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowRefresh)->Unit(benchmark::kMillisecond)->UseRealTime();

// MoveToTopButton on 100,000 listed rows with rows 25,000 to 74,999
// selected, from the click until the list has painted the moved rows. The
// selection is made before timing, as one range: a selection model merges
// thousands of ranges slowly whatever the window does.
void BM_WindowMoveToTop(benchmark::State& state) {
  const fs::path& folder = ListingFolder(kListingCount);
  const fs::path records = NewScratchDirectory("move-record");
  WindowUnderTest window(records);
  window.ChooseFolder(folder);
  bool painted = window.BrowseUntilPainted();
  auto* view = window.Window().findChild<QTableView*>(QStringLiteral("RenameList"));
  auto* button = window.Window().findChild<QAbstractButton*>(QStringLiteral("MoveToTopButton"));
  QAbstractItemModel* model = view->model();
  for (auto _ : state) {
    state.PauseTiming();
    const QItemSelection half(model->index(kListingCount / 4, 0),
                              model->index(kListingCount * 3 / 4 - 1, 2));
    view->selectionModel()->select(half, QItemSelectionModel::ClearAndSelect);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    PaintCounter counter(view->viewport());
    state.ResumeTiming();
    QTest::mouseClick(button, Qt::LeftButton);
    QElapsedTimer waited;
    waited.start();
    while (counter.Paints() == 0 && waited.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    painted = counter.Paints() > 0 && painted;
  }
  if (!painted || view->selectionModel()->selectedRows().size() != kListingCount / 2) {
    state.SkipWithError(painted ? "the moved rows are not the selection" : "never painted");
  }
  state.SetItemsProcessed(state.iterations() * kListingCount);
}

BENCHMARK(BM_WindowMoveToTop)->Unit(benchmark::kMillisecond)->UseRealTime();

// One keystroke in a rule's box at 100,000 listed rows, as a person meets
// it: from the key event until the list's viewport has painted what the
// keystroke changed (the pass, the forecast, the marks). The keystrokes
// alternate between typing a character and Backspace, so the text keeps
// its length. The folder's names for the forecast are read before timing,
// as they are a moment after a person's first keystroke.
struct Keystroke {
  const char* modeRadio;
  const char* box;
  const char* startText;
  Qt::Key typed;
};

void BM_WindowKeystroke(benchmark::State& state, Keystroke keystroke) {
  const fs::path& folder = ListingFolder(kListingCount);
  const fs::path records = NewScratchDirectory("keystroke-record");
  WindowUnderTest window(records);
  window.ChooseFolder(folder);
  bool painted = window.BrowseUntilPainted();
  window.Click(keystroke.modeRadio);
  window.SetText(keystroke.box, keystroke.startText);
  auto* box = window.Window().findChild<QLineEdit*>(QString::fromLatin1(keystroke.box));
  box->setFocus();
  box->end(false);
  QWidget* viewport =
      window.Window().findChild<QTableView*>(QStringLiteral("RenameList"))->viewport();
  // The names are read on a thread of their own; they arrive as a queued
  // call, and the forecast then marks the rows anew.
  QTest::qWait(1500);
  const QString startText = QString::fromLatin1(keystroke.startText);
  bool typed = false;
  for (auto _ : state) {
    PaintCounter counter(viewport);
    QTest::keyClick(box, typed ? Qt::Key_Backspace : keystroke.typed);
    typed = !typed;
    QElapsedTimer waited;
    waited.start();
    while (counter.Paints() == 0 && waited.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    painted = counter.Paints() > 0 && painted;
  }
  const RenameList& list = window.Window().List();
  const bool proposed = list.RowCount() == kListingCount &&
                        !list.CellText(kListingCount - 1, Column::New).empty() &&
                        (box->text() == startText) != typed;
  if (!painted || !proposed) {
    state.SkipWithError(painted ? "the keystrokes proposed no names" : "never painted");
  }
  state.SetItemsProcessed(state.iterations() * kListingCount);
}

BENCHMARK_CAPTURE(BM_WindowKeystroke, Insert,
                  Keystroke{"InsertModeRadio", "InsertTextBox", "_v2", Qt::Key_X})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_WindowKeystroke, Sequence,
                  Keystroke{"SequenceModeRadio", "StartNumberBox", "1", Qt::Key_2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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

// The floor under the window's job: a bare readdir loop that collects the
// names, then a bare renameat2(RENAME_NOREPLACE) loop giving each its
// "_v2" before the extension, on a folder of the same names.
void BM_EndToEndBare(benchmark::State& state) {
  const std::vector<std::string> names = EntryNamesUtf8(kEndToEndCount, true);
  const fs::path folder = NewScratchDirectory("bare");
  std::vector<std::string> read;
  for (auto _ : state) {
    state.PauseTiming();
    FillDirectory(folder, names);
    read.clear();
    state.ResumeTiming();
    DIR* directory = opendir(folder.c_str());
    while (const dirent* entry = readdir(directory)) {
      if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
      read.emplace_back(entry->d_name);
    }
    const int directoryFd = dirfd(directory);
    bool renamed = true;
    for (const std::string& name : read) {
      const std::string newName = WithSuffixBeforeExtension(name, "_v2");
      renamed = renameat2(directoryFd, name.c_str(), directoryFd, newName.c_str(),
                          RENAME_NOREPLACE) == 0 &&
                renamed;
    }
    closedir(directory);
    state.PauseTiming();
    const int done = RenamedEntries(folder);
    state.ResumeTiming();
    if (!renamed || done != kEndToEndCount) {
      state.SkipWithError("the bare loops did not rename every entry");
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
BENCHMARK(BM_EndToEndBare)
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
  const fs::path& folder = VariedLengthFolder(count);
  const fs::path records = NewScratchDirectory("memory-record");
  WindowUnderTest window(records);
  window.ChooseFolder(folder);
  QCoreApplication::processEvents();
  // The window before any row: what its own start left free goes back first.
  malloc_trim(0);
  if (!ResetPeakResident()) return std::nullopt;
  const double peakBefore = StatusBytes("VmHWM");
  const double residentBefore = StatusBytes("VmRSS");

  const bool painted = window.BrowseUntilPainted();
  const double residentListed = StatusBytes("VmRSS");
  window.Click("InsertModeRadio");
  window.SetText("InsertTextBox", "_v2");
  QCoreApplication::processEvents();

  const double peakAfter = StatusBytes("VmHWM");
  const double residentAfter = StatusBytes("VmRSS");
  const RenameList& list = window.Window().List();
  if (!painted || peakBefore < 0 || peakAfter < 0 || list.RowCount() != count ||
      list.CellText(count - 1, Column::New).empty()) {
    return std::nullopt;
  }
  return WindowMemory{count, peakAfter - peakBefore, residentListed - residentBefore,
                      residentAfter - residentBefore};
}

namespace {

// Handles events for a while, as a person's window does before the next
// click: the forecast's read of the folder, started by the step just taken,
// ends on its thread and hands its names over, and the window, idle for
// half a second since, gives the heap's free pages back.
void Settle() { QTest::qWait(900); }

}  // namespace

std::optional<WindowCycles> MeasureWindowCycles(int count, int cycles) {
  const std::vector<std::string> names = EntryNamesUtf8(count, true);
  const fs::path folder = NewScratchDirectory("cycles");
  const fs::path records = NewScratchDirectory("cycles-record");
  FillDirectory(folder, names);
  WindowUnderTest window(records);
  window.ChooseFolder(folder);
  QCoreApplication::processEvents();
  auto* undo = window.Window().findChild<QAction*>(QStringLiteral("UndoAction"));
  if (undo == nullptr) return std::nullopt;
  // The window before any row, its start's leftovers given back.
  malloc_trim(0);
  if (!ResetPeakResident()) return std::nullopt;
  const double before = StatusBytes("VmRSS");
  WindowCycles result{count, cycles};
  for (int cycle = 0; cycle < cycles; ++cycle) {
    if (!window.BrowseUntilPainted() || !window.ClickUntilPainted("RefreshButton") ||
        window.Window().List().RowCount() != count) {
      return std::nullopt;
    }
    Settle();
    if (cycle == 0) {
      result.chosenAddedBytes = StatusBytes("VmRSS") - before;
      result.chosenPeakAddedBytes = StatusBytes("VmHWM") - before;
      window.Click("AppendCheck");
    }
    window.Click("InsertModeRadio");
    window.SetText("InsertTextBox", "");
    window.SetText("InsertTextBox", "_v2");
    QCoreApplication::processEvents();
    window.Click("ExecuteButton");
    window.Click("ReplaceModeRadio");
    QCoreApplication::processEvents();
    if (RenamedEntries(folder) != count) return std::nullopt;
    Settle();
    const double executed = StatusBytes("VmRSS");
    // The batch's journal stays for the undo until taken back: taken back
    // here, so that the next cycle starts from the same folder and what a
    // cycle leaves behind is all that the figures show.
    undo->trigger();
    if (!window.WaitUntilIdle()) return std::nullopt;
    Settle();
    if (RenamedEntries(folder) != 0) return std::nullopt;
    const double added = StatusBytes("VmRSS") - before;
    result.undoneBytes = executed - before - added;
    if (cycle == 0) result.firstCycleAddedBytes = added;
    result.lastCycleAddedBytes = added;
  }
  if (before < 0) return std::nullopt;
  return result;
}

}  // namespace tolvane::bench
