#pragma once

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <vector>

namespace tolvane {

// The order in which a batch renames its rows, shared by the batch itself
// and by the forecast that runs it on paper, so that both take the same
// steps. Rows are visited top to bottom. A row whose new name is still the
// OriginalName of a row that will move its entry away (its mover) waits
// for that row and is renamed right after it: a chain goes from its free
// end back, photo_5 -> photo_6 before photo_4 -> photo_5. A row whose
// mover waits, through a chain, for the row itself closes a cycle: the
// mover's entry steps aside to a temporary name, the row is renamed into
// the freed name, and the chain follows back to the mover, which goes from
// its temporary name to its new one (a -> tmp, b -> a, tmp -> b).
// A mover takes at most one waiting row, the uppermost one that wanted its
// name: a lower row that wants the same name is renamed at its own turn,
// as without the order, and finds the name still held. Every other row is
// renamed at its turn.
//
// Steps says what a row does:
//   int MoverOf(int row): the row (not row itself) whose OriginalName is
//       row's new name and that will try to move its entry elsewhere; -1
//       when there is none. It may not depend on what was renamed so far.
//   void Attempt(int row): renames row (from its temporary name when it
//       stepped aside), once.
//   bool StepAside(int row): moves row's entry to a temporary name; false
//       when it cannot, and then the row stays where it is.
// Returns false when stop ended the visit early: between rows, or inside
// a chain while no entry stands under a temporary name. Rows not tried
// then are those RenameOrder::Tried says no for.
class RenameOrder {
 public:
  explicit RenameOrder(int rows)
      : state_(static_cast<std::size_t>(rows), State::Unvisited),
        next_(static_cast<std::size_t>(rows), -1),
        waiter_(static_cast<std::size_t>(rows), -1) {}

  template <typename Steps>
  bool Run(Steps& steps, const std::stop_token& stop = {}) {
    const int total = static_cast<int>(state_.size());
    for (int r = 0; r < total; ++r) {
      if (stop.stop_requested()) return false;
      const int mover = steps.MoverOf(r);
      if (mover >= 0 && StateOf(mover) != State::Done && WaiterOf(mover) < 0) {
        if (StateOf(mover) == State::Unvisited || ChainEnd(mover) != r) {
          Wait(r, mover);
          continue;
        }
        // The mover waits, at the end of its chain, for this very row.
        if (steps.StepAside(mover)) aside_ = mover;
      }
      if (!Complete(steps, r, stop)) return false;
    }
    return true;
  }

  // Whether the row was renamed or refused; false for a row a stop left.
  [[nodiscard]] bool Tried(int row) const { return StateOf(row) == State::Done; }

 private:
  enum class State : std::uint8_t { Unvisited, Waiting, Done };

  [[nodiscard]] State StateOf(int row) const { return state_[static_cast<std::size_t>(row)]; }
  [[nodiscard]] int WaiterOf(int row) const { return waiter_[static_cast<std::size_t>(row)]; }

  void Wait(int row, int mover) {
    state_[static_cast<std::size_t>(row)] = State::Waiting;
    next_[static_cast<std::size_t>(row)] = mover;
    waiter_[static_cast<std::size_t>(mover)] = row;
  }

  // The unvisited row that a waiting row's chain ends at. A chain only
  // grows at that end, or is renamed whole, so the hops are cut short as
  // they are walked: a reversed chain of 100,000 rows costs no more than a
  // straight one.
  [[nodiscard]] int ChainEnd(int row) {
    int end = row;
    while (StateOf(end) == State::Waiting) end = next_[static_cast<std::size_t>(end)];
    while (row != end) {
      const int hop = next_[static_cast<std::size_t>(row)];
      next_[static_cast<std::size_t>(row)] = end;
      row = hop;
    }
    return end;
  }

  // Renames row, then every row that waits behind it, one freeing the next
  // one's name.
  template <typename Steps>
  bool Complete(Steps& steps, int row, const std::stop_token& stop) {
    for (;;) {
      steps.Attempt(row);
      state_[static_cast<std::size_t>(row)] = State::Done;
      if (row == aside_) aside_ = -1;
      row = WaiterOf(row);
      if (row < 0) return true;
      // Never with an entry left under a temporary name.
      if (aside_ < 0 && stop.stop_requested()) return false;
    }
  }

  std::vector<State> state_;
  std::vector<int> next_;    // the row a waiting row waits for, or further along its chain
  std::vector<int> waiter_;  // the row waiting for this one, -1 for none
  int aside_ = -1;           // the row whose entry stands under a temporary name
};

}  // namespace tolvane
