#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "list/rename_list.h"

namespace tolvane {

// What a batch running on another thread has done so far, for the window
// to show while it goes on. The batch's thread publishes the rows' outcomes
// in row order; the window reads only rows already published, and before
// them the outcomes the rows held when the batch began, so no row is read
// while the batch writes it.
class BatchBoard {
 public:
  // Taken on the window's thread before the batch starts.
  explicit BatchBoard(const RenameList& list)
      : words_(static_cast<std::size_t>(list.RowCount())), earlier_(words_.size()) {
    for (int r = 0; r < list.RowCount(); ++r) earlier_[Index(r)] = list.Outcome(r);
  }

  // The batch's thread, from its progress: rows below done hold their
  // Results now.
  void Publish(const RenameList& list, int done) {
    for (; written_ < done; ++written_) words_[Index(written_)] = list.Outcome(written_);
    published_.store(done, std::memory_order_release);
  }

  // Any thread: how many rows the batch has published.
  [[nodiscard]] int Published() const { return published_.load(std::memory_order_acquire); }

  // The window's thread: row's outcome as far as the board knows, the
  // batch's once published and the earlier one before.
  [[nodiscard]] RowOutcome OutcomeAt(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= words_.size()) return RowOutcome::None;
    // The batch's thread writes a row's word only before publishing it.
    return row < Published() ? words_[Index(row)] : earlier_[Index(row)];
  }

 private:
  [[nodiscard]] static std::size_t Index(int row) { return static_cast<std::size_t>(row); }

  std::vector<RowOutcome> words_;    // written by the batch's thread, each before it is published
  std::vector<RowOutcome> earlier_;  // as the rows were when the batch began; never written
  int written_ = 0;                  // the batch's thread only
  std::atomic<int> published_{0};
};

}  // namespace tolvane
