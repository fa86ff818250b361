#pragma once

#include <cstdint>
#include <string_view>

#include "list/listing_kind.h"
#include "list/rename_list.h"
#include "rules/pass_outcome.h"
#include "text/text.h"

namespace tolvane {

// StatusBox messages for a start outside 0 to 9999999 and an increment
// outside 1 to 999999.
inline constexpr std::string_view kSequenceStartMessage =
    "9999999 > \xB1\xE0\xBA\xC5\xCD\xB7 \xA1\xDD 0";  // 9999999 > 编号头 ≥ 0
inline constexpr std::string_view kSequenceIncrementMessage =
    "999999 > \xD4\xF6\xC1\xBF > 0 ";  // "999999 > 增量 > 0 ", with the trailing blank

// text with "0" put in front until it is width bytes long; never shortened.
// PadWithZeros("7", 3) == "007"; PadWithZeros("5.7", 2) == "5.7"; PadWithZeros("", 2) == "00"
[[nodiscard]] Text PadWithZeros(std::string_view text, int width);

// The number of row `row`: start + increment * row in double precision,
// truncated toward zero and kept to its low 32 bits, so very long lists wrap
// to negative numbers.
// SequenceNumber(5, 2.5, 3) == 12; SequenceNumber(9999999, 999999, 2148) == -2136969445
[[nodiscard]] std::int32_t SequenceNumber(double start, double increment, int row);

// Digits shared by every row's number: the length of the number that row
// index rowCount would get, so it can be one wider than the last number shown.
// NumberWidth(0, 1, 9) == 1; NumberWidth(0, 1, 10) == 2
[[nodiscard]] int NumberWidth(double start, double increment, int rowCount);

enum class SequenceStyle { OriginalAsPrefix, OriginalAsSuffix, Rename };

// The sequence rule's controls, read once per pass.
struct SequenceSettings {
  bool modeChecked = false;  // SequenceModeRadio
  Text startText;            // StartNumberBox, as typed; also row 0's number text
  Text incrementText;        // IncrementBox, as typed
  SequenceStyle style = SequenceStyle::OriginalAsPrefix;
  Text prefix;  // PrefixBox, Rename style only
  Text suffix;  // SuffixBox, Rename style only
};

// Validates the start (0 to 9999999), then the increment (1 to 999999), each
// within 1e-7, and writes NewName of every row from its number text N (row 0:
// startText as typed; others SequenceNumber; all zero-filled to NumberWidth):
//   OriginalAsPrefix: base + "-" + N + extension (Files), name + "-" + N (else)
//   OriginalAsSuffix: N + "-" + name
//   Rename:           prefix + N + suffix (+ extension in Files)
// Untouched when the mode is not checked; Invalid with the box's message and
// no row written when a number is out of range; else Valid.
PassOutcome SequencePreviewPass(const SequenceSettings& settings, ListingKind kind,
                                RenameList& list);

}  // namespace tolvane
