/*
 * Both functions walk text by CharacterWidthAt, so the k-th start is where the k-th split
 * character begins.
 */
#include "text/characters.h"

namespace tolvane {

std::vector<int> CharacterStarts(std::string_view text) {
  std::vector<int> starts;
  for (std::size_t i = 0; i < text.size(); i += detail::CharacterWidthAt(text, i)) {
    starts.push_back(static_cast<int>(i));
  }
  return starts;
}

std::vector<Text> SplitCharacters(std::string_view text) {
  std::vector<Text> characters;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t width = detail::CharacterWidthAt(text, i);
    characters.emplace_back(text.substr(i, width));
    // The width must be at least 1, or the walk would never end.
    i += width;
  }
  return characters;
}

}  // namespace tolvane
