/*
 * Numbers the listed names. The pass checks start and increment, fixes one width for the whole
 * list, then joins each cell from views of zeros, digits and parts of the original name. The views
 * point into the settings, the original name or a NumberDigits on the stack, so they must be used
 * before the row's callback ends. The numbering needs WriteNewNames to call back once per row,
 * from row 0 on.
 */
#include "rules/sequence_rule.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "rules/name_split.h"
#include "text/number.h"

namespace tolvane {
namespace {

// Decimal digits of a 32-bit number, as NumberToText writes them, without
// building a string per row.
class NumberDigits {
 public:
  explicit NumberDigits(std::int32_t value) {
    length_ = static_cast<std::size_t>(std::to_chars(digits_, digits_ + sizeof digits_, value).ptr -
                                       digits_);
  }
  [[nodiscard]] std::string_view View() const { return {digits_, length_}; }

 private:
  // digits10 is 9, so this is 12 bytes; the longest value, -2147483648, takes 11, and to_chars
  // cannot run out of room.
  char digits_[std::numeric_limits<std::int32_t>::digits10 + 3];
  std::size_t length_ = 0;
};

void AppendPadded(Text& out, std::string_view number, int width) {
  // The sign is tested before the cast, because a negative width would turn into a huge unsigned
  // size.
  if (width > 0 && number.size() < static_cast<std::size_t>(width)) {
    out.append(static_cast<std::size_t>(width) - number.size(), '0');
  }
  out.append(number);
}

// The zeros that go before number to fill width.
std::string_view ZerosBefore(std::string_view number, int width) {
  // More than the digits of any 32-bit number, the widest a sequence gets.
  constexpr std::string_view kZeros = "0000000000000000";
  const auto wanted = static_cast<std::size_t>(std::max(width, 0));
  return kZeros.substr(0, wanted > number.size() ? wanted - number.size() : 0);
}

}  // namespace

Text PadWithZeros(std::string_view text, int width) {
  Text result;
  AppendPadded(result, text, width);
  return result;
}

std::int32_t SequenceNumber(double start, double increment, int row) {
  // The product and the sum are each rounded to a double.
  const double product = increment * static_cast<double>(row);
  // The fraction of start counts until this point: start 5.7 with increment 1 gives 6 for row 1
  // and 7 for row 2.
  return TruncateToInteger(start + product);
}

int NumberWidth(double start, double increment, int rowCount) {
  // The sign of a wrapped, negative number counts towards the width.
  return static_cast<int>(NumberDigits(SequenceNumber(start, increment, rowCount)).View().size());
}

PassOutcome SequencePreviewPass(const SequenceSettings& settings, ListingKind kind,
                                RenameList& list) {
  if (!settings.modeChecked) return {};
  const double start = TextToNumber(settings.startText);
  if (!detail::WithinLimits(start, 0, 9999999)) return detail::Refused(kSequenceStartMessage);
  const double increment = TextToNumber(settings.incrementText);
  if (!detail::WithinLimits(increment, 1, 999999)) {
    return detail::Refused(kSequenceIncrementMessage);
  }

  const int width = NumberWidth(start, increment, list.RowCount());
  const bool files = kind == ListingKind::Files;
  std::size_t index = 0;
  list.WriteNewNames([&](std::string_view original, Cell& cell) {
    // Row 0 shows the start as typed (007 stays 007, 5.7 stays 5.7).
    const NumberDigits digits(
        index == 0 ? 0 : SequenceNumber(start, increment, static_cast<int>(index)));
    const std::string_view number =
        index == 0 ? std::string_view(settings.startText) : digits.View();
    // Row 0 is filled by the length of the typed text: at width 2, "5" gets one zero and "007"
    // gets none.
    const std::string_view zeros = ZerosBefore(number, width);
    switch (settings.style) {
      case SequenceStyle::OriginalAsPrefix: {
        const auto [worked, kept] = detail::SplitForRule(original, files);
        cell.AssignJoined({worked, "-", zeros, number, kept});
        break;
      }
      case SequenceStyle::OriginalAsSuffix:
        // The number goes in front, so the name stays whole and needs no split at its extension.
        cell.AssignJoined({zeros, number, "-", original});
        break;
      case SequenceStyle::Rename:
        cell.AssignJoined({settings.prefix, zeros, number, settings.suffix,
                           files ? original.substr(detail::ExtensionStart(original)) : ""});
        break;
    }
    ++index;
  });
  return {PassOutcome::Status::Valid, {}, true};
}

}  // namespace tolvane
