#pragma once

#include <cstddef>
#include <string_view>

#include "text/text.h"

namespace tolvane {

// One line of the record file: the time, "　：　", the old name,
// "　　■■→■■　　", the new name and CR LF, all as GB18030 bytes. Names are
// written unchanged, even when they hold the separator characters.
// RecordLine("a", "b", {2015, 5, 26, 2, 27, 39}) ==
//     "2015年5月26日2时27分39秒　：　a　　■■→■■　　b\r\n" (in GB18030 bytes)
[[nodiscard]] Text RecordLine(const Text& oldName, const Text& newName, const DateTime& time);

// As RecordLine, appended to record, with the time already as text
// (TimeToText), so a batch can reuse it for every line of the same second.
void AppendRecordLine(Text& record, std::string_view timeText, const Text& oldName,
                      const Text& newName);

// Bytes a RecordLine of these names takes at most, whatever the time.
// RecordLineCapacity("a", "b") >= RecordLine("a", "b", anyTime).size()
[[nodiscard]] std::size_t RecordLineCapacity(const Text& oldName, const Text& newName);

}  // namespace tolvane
