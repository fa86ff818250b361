// A batch that orders itself on a real folder: chains go from their free
// end back, cycles turn through a temporary name, nothing is overwritten,
// the record tells every rename in the order it happened, and the undo
// orders itself the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "exec/batch_rename.h"
#include "exec/undo.h"
#include "platform/forwarding_file_system.h"
#include "platform/linux/file_system.h"
#include "temp_tree.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TreeOf;
using testing::WriteFile;

const Text kOk(kResultSucceeded);
const Text kNo(kResultFailed);
const std::string kArrow =
    "\xE3\x80\x80\xE3\x80\x80\xE2\x96\xA0\xE2\x96\xA0\xE2\x86\x92\xE2\x96\xA0\xE2\x96\xA0"
    "\xE3\x80\x80\xE3\x80\x80";  // "　　■■→■■　　"

// A folder of files that each hold their own name, and the record beside it.
class OrderTest : public ::testing::Test {
 protected:
  OrderTest() { fs::create_directory(work_); }

  RenameList ListOf(const std::vector<std::string>& files,
                    const std::vector<std::pair<Text, Text>>& rows) {
    for (const std::string& name : files) WriteFile(work_ / name, name);
    RenameList list;
    for (const auto& [oldName, newName] : rows) {
      list.SetCellText(list.AppendRow(oldName), Column::New, newName);
    }
    return list;
  }

  BatchOutcome Run(RenameList& list) {
    return BatchRename(directory_, list, *fileSystem_, [] { return DateTime{}; });
  }

  // The record's renames since `from` bytes, "old -> new", every temporary
  // name shown as "~".
  std::vector<std::string> RecordSince(std::size_t from) {
    static const std::regex temporary("~tolvane-[0-9a-f]{12}");
    std::vector<std::string> lines;
    const std::string record = ReadFile(tree_.Root() / "jl.txt");
    for (std::size_t at = from; at < record.size();) {
      const std::size_t end = record.find("\r\n", at);
      const std::string line = record.substr(at, end - at);
      at = end + 2;
      const std::size_t colon = line.find("\xEF\xBC\x9A");  // "："
      if (colon == std::string::npos) continue;
      std::string rename = line.substr(colon + 6);
      rename.replace(rename.find(kArrow), kArrow.size(), " -> ");
      lines.push_back(std::regex_replace(rename, temporary, "~"));
    }
    return lines;
  }

  std::size_t RecordSize() { return ReadFile(tree_.Root() / "jl.txt").size(); }

  testing::TempTree tree_;
  fs::path work_ = tree_.Root() / "work";
  Text directory_ = work_.string() + "/";
  LinuxFileSystem linux_{Text(tree_.Root().string())};
  FileSystem* fileSystem_ = &linux_;
};

struct OrderCase {
  const char* label;
  std::vector<std::string> files;
  std::vector<std::pair<Text, Text>> rows;
  std::vector<Text> results;
  std::map<std::string, std::string> after;  // name -> content
  std::vector<std::string> record;           // the batch's renames, in order
  std::vector<std::string> undoRecord;       // the undo's renames, in order
};

class OrderCases : public OrderTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(OrderCases, RenamesInAnOrderThatOverwritesNothingAndUndoesTheSameWay) {
  const OrderCase& c = GetParam();
  RenameList list = ListOf(c.files, c.rows);
  const std::map<std::string, std::string> before = TreeOf(work_);

  const BatchOutcome outcome = Run(list);

  std::vector<Text> results;
  for (int r = 0; r < list.RowCount(); ++r) results.emplace_back(list.CellText(r, Column::Result));
  EXPECT_EQ(results, c.results);
  EXPECT_EQ(TreeOf(work_), c.after);
  EXPECT_EQ(RecordSince(0), c.record);
  EXPECT_EQ(outcome.renamesDone, static_cast<int>(c.record.size()));
  // Each entry's steps make one move in the journal.
  std::size_t moved = 0;
  for (int r = 0; r < list.RowCount(); ++r) {
    moved += list.CellText(r, Column::Result) == kOk &&
             list.CellText(r, Column::Original) != list.CellText(r, Column::New);
  }
  EXPECT_EQ(outcome.journal.Count(), moved);

  const std::size_t recordBefore = RecordSize();
  const UndoOutcome undo = UndoBatch(outcome.journal, *fileSystem_, [] { return DateTime{}; });
  EXPECT_TRUE(undo.kept.empty());
  EXPECT_EQ(TreeOf(work_), before);
  EXPECT_EQ(RecordSince(recordBefore), c.undoRecord);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, OrderCases,
    ::testing::Values(
        // Numbering from 2 to make room for a new first photo.
        OrderCase{"ShiftUp",
                  {"p1", "p2", "p3", "p4", "p5"},
                  {{"p1", "p2"}, {"p2", "p3"}, {"p3", "p4"}, {"p4", "p5"}, {"p5", "p6"}},
                  {kOk, kOk, kOk, kOk, kOk},
                  {{"p2", "p1"}, {"p3", "p2"}, {"p4", "p3"}, {"p5", "p4"}, {"p6", "p5"}},
                  {"p5 -> p6", "p4 -> p5", "p3 -> p4", "p2 -> p3", "p1 -> p2"},
                  {"p2 -> p1", "p3 -> p2", "p4 -> p3", "p5 -> p4", "p6 -> p5"}},
        // The rows in the other order: the same chain, walked from below.
        OrderCase{"ShiftUpListedBackwards",
                  {"p1", "p2", "p3"},
                  {{"p3", "p4"}, {"p2", "p3"}, {"p1", "p2"}},
                  {kOk, kOk, kOk},
                  {{"p2", "p1"}, {"p3", "p2"}, {"p4", "p3"}},
                  {"p3 -> p4", "p2 -> p3", "p1 -> p2"},
                  {"p2 -> p1", "p3 -> p2", "p4 -> p3"}},
        OrderCase{"ShiftDownToZero",
                  {"p1", "p2", "p3"},
                  {{"p1", "p0"}, {"p2", "p1"}, {"p3", "p2"}},
                  {kOk, kOk, kOk},
                  {{"p0", "p1"}, {"p1", "p2"}, {"p2", "p3"}},
                  {"p1 -> p0", "p2 -> p1", "p3 -> p2"},
                  {"p2 -> p3", "p1 -> p2", "p0 -> p1"}},
        OrderCase{"Swap",
                  {"a", "b"},
                  {{"a", "b"}, {"b", "a"}},
                  {kOk, kOk},
                  {{"a", "b"}, {"b", "a"}},
                  {"a -> ~", "b -> a", "~ -> b"},
                  {"b -> ~", "a -> b", "~ -> a"}},
        OrderCase{"ThreeCycle",
                  {"a", "b", "c"},
                  {{"a", "b"}, {"b", "c"}, {"c", "a"}},
                  {kOk, kOk, kOk},
                  {{"a", "c"}, {"b", "a"}, {"c", "b"}},
                  {"a -> ~", "c -> a", "b -> c", "~ -> b"},
                  {"c -> ~", "a -> c", "b -> a", "~ -> b"}},
        // Closed by the last row, whose target's row waits for the first.
        OrderCase{"ThreeCycleTheOtherWay",
                  {"a", "b", "c"},
                  {{"a", "c"}, {"b", "a"}, {"c", "b"}},
                  {kOk, kOk, kOk},
                  {{"a", "b"}, {"b", "c"}, {"c", "a"}},
                  {"b -> ~", "c -> b", "a -> c", "~ -> a"},
                  {"c -> ~", "b -> c", "a -> b", "~ -> a"}},
        OrderCase{
            "TwoSwapsBesideAChainAndAPlainRow",
            {"a", "b", "c", "d", "e", "f", "g"},
            {{"a", "b"}, {"e", "f"}, {"b", "a"}, {"c", "d"}, {"d", "c"}, {"f", "h"}, {"g", "x"}},
            {kOk, kOk, kOk, kOk, kOk, kOk, kOk},
            {{"a", "b"}, {"b", "a"}, {"c", "d"}, {"d", "c"}, {"f", "e"}, {"h", "f"}, {"x", "g"}},
            {"a -> ~", "b -> a", "~ -> b", "c -> ~", "d -> c", "~ -> d", "f -> h", "e -> f",
             "g -> x"},
            {"x -> g", "f -> e", "h -> f", "d -> ~", "c -> d", "~ -> c", "b -> ~", "a -> b",
             "~ -> a"}},
        // An entry no row moves holds the end of the chain: the rows wait for
        // it in vain and fail as they would have at their own turn.
        OrderCase{"ChainEndingAtAnOutsideEntry",
                  {"a", "b", "x"},
                  {{"a", "b"}, {"b", "x"}},
                  {kNo, kNo},
                  {{"a", "a"}, {"b", "b"}, {"x", "x"}},
                  {},
                  {}},
        // The upper row wins the name its mover frees; the lower one finds it
        // held at its turn.
        OrderCase{"UpperRowWinsAFreedName",
                  {"a", "b", "c"},
                  {{"a", "c"}, {"b", "c"}, {"c", "d"}},
                  {kOk, kNo, kOk},
                  {{"b", "b"}, {"c", "a"}, {"d", "c"}},
                  {"c -> d", "a -> c"},
                  {"c -> a", "d -> c"}},
        // A row that keeps its name, or has no sound new one, frees nothing.
        OrderCase{"RowsThatFreeNothing",
                  {"a", "b", "c", "d"},
                  {{"a", "b"}, {"b", "b"}, {"c", "d"}, {"d", ""}},
                  {kNo, kOk, kNo, kNo},
                  {{"a", "a"}, {"b", "b"}, {"c", "c"}, {"d", "d"}},
                  {"b -> b"},
                  {}},
        // Two rows name one entry: neither is waited for.
        OrderCase{"ASharedNameIsWaitedForByNoRow",
                  {"a", "x"},
                  {{"x", "a"}, {"a", "y"}, {"a", "z"}},
                  {kNo, kOk, kNo},
                  {{"x", "x"}, {"y", "a"}},
                  {"a -> y"},
                  {"y -> a"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Thousands of rows in one chain, listed top down: every one succeeds, and the
// batch needs no stack of its own for it.
TEST_F(OrderTest, ALongChainGoesThroughWhole) {
  constexpr int kRows = 3000;
  std::vector<std::string> files;
  std::vector<std::pair<Text, Text>> rows;
  for (int k = 0; k < kRows; ++k) {
    files.push_back("n" + std::to_string(k));
    rows.emplace_back("n" + std::to_string(k), "n" + std::to_string(k + 1));
  }
  RenameList list = ListOf(files, rows);
  const BatchOutcome outcome = Run(list);
  EXPECT_EQ(outcome.succeeded, kRows);
  EXPECT_EQ(outcome.renamesDone, kRows);
  EXPECT_FALSE(fs::exists(work_ / "n0"));
  EXPECT_EQ(ReadFile(work_ / ("n" + std::to_string(kRows))), "n" + std::to_string(kRows - 1));
}

// Refuses the rename of one name, as a file held open elsewhere would, and
// runs something between renames, as another program might.
class MeddlingFileSystem : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  RenameStatus RenameEntry(const Text& directory, const Text& oldName,
                           const Text& newName) override {
    if (oldName == refusedSource) return {RenameFault::InUse};
    const RenameStatus status = ForwardingFileSystem::RenameEntry(directory, oldName, newName);
    if (status && afterRename) afterRename(oldName, newName);
    return status;
  }
  Text refusedSource;
  std::function<void(const Text&, const Text&)> afterRename;
};

// A cycle whose second rename is refused: the entry that stepped aside
// goes back to its own name, and the record tells both of its steps.
TEST_F(OrderTest, ACycleThatCannotTurnPutsTheSteppedAsideEntryBack) {
  MeddlingFileSystem meddling(linux_);
  meddling.refusedSource = "b";
  fileSystem_ = &meddling;
  RenameList list = ListOf({"a", "b"}, {{"a", "b"}, {"b", "a"}});

  const BatchOutcome outcome = Run(list);

  EXPECT_EQ(outcome.succeeded, 0);
  EXPECT_EQ(TreeOf(work_), (std::map<std::string, std::string>{{"a", "a"}, {"b", "b"}}));
  EXPECT_EQ(RecordSince(0), (std::vector<std::string>{"a -> ~", "~ -> a"}));
  EXPECT_EQ(outcome.journal.Count(), 0U);
  EXPECT_EQ(list.RenamedTo(0), "");
}

// Someone takes the stepped-aside entry's own name while the cycle turns and
// its rename is refused: the entry stays under its temporary name, which the
// record, the row and the journal all name, and the undo brings it back
// once its name is free again.
TEST_F(OrderTest, AnEntryLeftAsideIsNamedByTheRecordTheRowAndTheJournal) {
  MeddlingFileSystem meddling(linux_);
  meddling.refusedSource = "c";
  meddling.afterRename = [&](const Text& oldName, const Text&) {
    if (oldName == "a") WriteFile(work_ / "a", "outsider");
  };
  fileSystem_ = &meddling;
  RenameList list = ListOf({"a", "b", "c"}, {{"a", "b"}, {"b", "c"}, {"c", "a"}});

  const BatchOutcome outcome = Run(list);

  EXPECT_EQ(outcome.succeeded, 0);
  const std::string aside = list.RenamedTo(0);
  ASSERT_TRUE(std::regex_match(aside, std::regex("~tolvane-[0-9a-f]{12}"))) << aside;
  EXPECT_EQ(TreeOf(work_), (std::map<std::string, std::string>{
                               {"a", "outsider"}, {"b", "b"}, {"c", "c"}, {aside, "a"}}));
  EXPECT_EQ(RecordSince(0), (std::vector<std::string>{"a -> ~"}));
  ASSERT_EQ(outcome.journal.Count(), 1U);
  EXPECT_EQ(outcome.journal.NewName(0), aside);

  fs::remove(work_ / "a");
  fileSystem_ = &linux_;
  const UndoOutcome undo = UndoBatch(outcome.journal, *fileSystem_, [] { return DateTime{}; });
  EXPECT_EQ(undo.returned, (std::vector<RenamePair>{{"a", Text(aside)}}));
  EXPECT_EQ(TreeOf(work_),
            (std::map<std::string, std::string>{{"a", "a"}, {"b", "b"}, {"c", "c"}}));
}

// A temporary name that is taken is never overwritten: the next one is tried.
TEST_F(OrderTest, ATakenTemporaryNameIsPassedOver) {
  int refused = 0;
  struct TakenOnce : ForwardingFileSystem {
    using ForwardingFileSystem::ForwardingFileSystem;
    RenameStatus RenameEntry(const Text& directory, const Text& oldName,
                             const Text& newName) override {
      if (newName.starts_with("~tolvane-") && (*refused)++ == 0) return {RenameFault::TargetExists};
      return ForwardingFileSystem::RenameEntry(directory, oldName, newName);
    }
    int* refused = nullptr;
  } takenOnce(linux_);
  takenOnce.refused = &refused;
  fileSystem_ = &takenOnce;
  RenameList list = ListOf({"a", "b"}, {{"a", "b"}, {"b", "a"}});

  EXPECT_EQ(Run(list).succeeded, 2);
  EXPECT_EQ(refused, 2);
  EXPECT_EQ(TreeOf(work_), (std::map<std::string, std::string>{{"a", "b"}, {"b", "a"}}));
}

// A stop asked for in the middle of a batch: a chain stops between two of
// its rows, leaving the rows above untried; a cycle that has begun turns to
// its end first, so no entry stays under a temporary name.
struct StopCase {
  const char* label;
  std::vector<std::string> files;
  std::vector<std::pair<Text, Text>> rows;
  Text stopAfterRenameTo;  // "~" for a temporary name
  std::vector<Text> results;
  std::vector<RowResult> rowResults;
  std::map<std::string, std::string> after;
};

class StopCases : public OrderTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopCases, StopsWhereNoEntryIsLeftAside) {
  const StopCase& c = GetParam();
  std::stop_source stop;
  struct Stopping : ForwardingFileSystem {
    using ForwardingFileSystem::ForwardingFileSystem;
    RenameStatus RenameEntry(const Text& directory, const Text& oldName,
                             const Text& newName) override {
      const RenameStatus status = ForwardingFileSystem::RenameEntry(directory, oldName, newName);
      const bool aside = newName.starts_with("~tolvane-");
      if (status && (newName == when || (aside && when == "~"))) stop->request_stop();
      return status;
    }
    Text when;
    std::stop_source* stop = nullptr;
  } stopping(linux_);
  stopping.when = c.stopAfterRenameTo;
  stopping.stop = &stop;
  RenameList list = ListOf(c.files, c.rows);

  const BatchOutcome outcome = BatchRename(
      directory_, list, stopping, [] { return DateTime{}; }, {}, {}, stop.get_token());

  EXPECT_TRUE(outcome.stopped);
  std::vector<Text> results;
  for (int r = 0; r < list.RowCount(); ++r) results.emplace_back(list.CellText(r, Column::Result));
  EXPECT_EQ(results, c.results);
  EXPECT_EQ(outcome.rows, c.rowResults);
  EXPECT_EQ(TreeOf(work_), c.after);
}

constexpr RowResult kDone = RowResult::Succeeded;
constexpr RowResult kUntried = RowResult::NotTried;

INSTANTIATE_TEST_SUITE_P(Shapes, StopCases,
                         ::testing::Values(StopCase{"AChainStopsBetweenItsRows",
                                                    {"p1", "p2", "p3"},
                                                    {{"p1", "p2"}, {"p2", "p3"}, {"p3", "p4"}},
                                                    "p4",
                                                    {"", "", kOk},
                                                    {kUntried, kUntried, kDone},
                                                    {{"p1", "p1"}, {"p2", "p2"}, {"p4", "p3"}}},
                                           StopCase{
                                               "ACycleTurnsToItsEnd",
                                               {"a", "b", "c", "d"},
                                               {{"a", "b"}, {"b", "a"}, {"c", "d"}, {"d", "c"}},
                                               "~",
                                               {kOk, kOk, "", ""},
                                               {kDone, kDone},
                                               {{"a", "b"}, {"b", "a"}, {"c", "c"}, {"d", "d"}}}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tolvane
