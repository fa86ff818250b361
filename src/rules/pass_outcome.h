#pragma once

#include "text/text.h"

namespace tolvane {

// What a rule's preview pass asks of StatusBox and ExecuteButton, and
// whether it rewrote the NewName column.
struct PassOutcome {
  enum class Status { Untouched, Valid, Invalid };
  Status status = Status::Untouched;  // Untouched: StatusBox and ExecuteButton left alone
  Text message;              // Invalid: the rule's message for StatusBox (ExecuteButton disabled)
  bool rowsWritten = false;  // NewName of rows was (re)written
};

namespace detail {

// Typed limits are checked on the double with this slack, before truncation.
inline constexpr double kLimitTolerance = 1e-7;

[[nodiscard]] constexpr bool WithinLimits(double value, double low, double high) {
  return !(value - low < -kLimitTolerance || value - high > kLimitTolerance);
}

[[nodiscard]] inline PassOutcome Refused(std::string_view message) {
  return {PassOutcome::Status::Invalid, Text(message), false};
}

}  // namespace detail
}  // namespace tolvane
