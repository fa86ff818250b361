/*
 * Tries the whole input in one conversion and falls back to single lines only when that fails.
 */
#include "platform/history_file.h"

#include "platform/encoding.h"

namespace tolvane {

Text HistoryTextFromUtf8(std::string_view bytes) {
  if (auto whole = TextFromUtf8(bytes)) return std::move(*whole);
  Text text;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    end = end == std::string_view::npos ? bytes.size() : end + 1;
    if (auto line = TextFromUtf8(bytes.substr(start, end - start))) {
      text += *line;
    } else {
      text += '\x01';
      // A bad last line without an LF gains none: "a\n\xFF" gives "a\n\x01".
      if (bytes[end - 1] == '\n') text += '\n';
    }
    start = end;
  }
  return text;
}

}  // namespace tolvane
