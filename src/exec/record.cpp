#include "exec/record.h"

#include "text/time_text.h"

namespace tolvane {
namespace detail {
// GB18030 bytes of the two separators of a record line.
constexpr std::string_view kRecordTimeSeparator = "\xA1\xA1\xA3\xBA\xA1\xA1";  // "　：　"
constexpr std::string_view kRecordArrow =
    "\xA1\xA1\xA1\xA1\xA1\xF6\xA1\xF6\xA1\xFA\xA1\xF6\xA1\xF6\xA1\xA1\xA1\xA1";  // "　　■■→■■　　"
constexpr std::string_view kLineEnd = "\r\n";

// Six numbers of at most eleven characters ("-2147483648") and six
// two-byte unit words.
constexpr std::size_t kMaxTimeTextSize = 6 * 11 + 6 * 2;
}  // namespace detail

void AppendRecordLine(Text& record, std::string_view timeText, const Text& oldName,
                      const Text& newName) {
  record += timeText;
  record += detail::kRecordTimeSeparator;
  record += oldName;
  record += detail::kRecordArrow;
  record += newName;
  record += detail::kLineEnd;
}

Text RecordLine(const Text& oldName, const Text& newName, const DateTime& time) {
  Text line;
  line.reserve(RecordLineCapacity(oldName, newName));
  AppendRecordLine(line, TimeToText(time), oldName, newName);
  return line;
}

std::size_t RecordLineCapacity(const Text& oldName, const Text& newName) {
  return detail::kMaxTimeTextSize + detail::kRecordTimeSeparator.size() + oldName.size() +
         detail::kRecordArrow.size() + newName.size() + detail::kLineEnd.size();
}

}  // namespace tolvane
