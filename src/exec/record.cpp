#include "exec/record.h"

#include "text/time_text.h"

namespace tolvane {
namespace {
// GB18030 bytes of the two separators of a record line.
constexpr std::string_view kRecordTimeSeparator = "\xA1\xA1\xA3\xBA\xA1\xA1";  // "　：　"
constexpr std::string_view kRecordArrow =
    "\xA1\xA1\xA1\xA1\xA1\xF6\xA1\xF6\xA1\xFA\xA1\xF6\xA1\xF6\xA1\xA1\xA1\xA1";  // "　　■■→■■　　"
constexpr std::string_view kLineEnd = "\r\n";

// Six numbers of at most eleven characters ("-2147483648") and six
// two-byte unit words.
constexpr std::size_t kMaxTimeTextSize = 6 * 11 + 6 * 2;
}  // namespace

void AppendRecordLine(Text& record, std::string_view timeText, const Text& oldName,
                      const Text& newName) {
  record += timeText;
  record += kRecordTimeSeparator;
  record += oldName;
  record += kRecordArrow;
  record += newName;
  record += kLineEnd;
}

Text RecordLine(const Text& oldName, const Text& newName, const DateTime& time) {
  Text line;
  line.reserve(RecordLineCapacity(oldName, newName));
  AppendRecordLine(line, TimeToText(time), oldName, newName);
  return line;
}

std::size_t RecordLineCapacity(const Text& oldName, const Text& newName) {
  return kMaxTimeTextSize + kRecordTimeSeparator.size() + oldName.size() + kRecordArrow.size() +
         newName.size() + kLineEnd.size();
}

}  // namespace tolvane
