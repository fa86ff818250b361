#include "announce/text_between.h"

#include "text/find.h"
#include "text/slice.h"

namespace tolvane {

Text TextBetween(std::string_view text, std::string_view open, std::string_view close) {
  const int openAt = FindText(text, open, false);
  // Without this check a missing delimiter longer than one byte would leave a
  // start inside the text and yield bytes that follow no delimiter at all.
  if (openAt < 0) return {};
  const Text rest = TextMid(text, openAt + TextLength(open), TextLength(text));
  const int closeAt = FindText(rest, close, false);
  return TextMid(rest, 1, closeAt - 1);
}

}  // namespace tolvane
