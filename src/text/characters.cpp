#include "text/characters.h"

namespace tolvane {

std::vector<int> CharacterStarts(std::string_view text) {
  std::vector<int> starts;
  std::size_t i = 0;
  while (i < text.size()) {
    starts.push_back(static_cast<int>(i));
    i += (detail::IsLeadByte(text[i]) && i + 1 < text.size()) ? 2 : 1;
  }
  return starts;
}

std::vector<Text> SplitCharacters(std::string_view text) {
  std::vector<Text> characters;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t width = (detail::IsLeadByte(text[i]) && i + 1 < text.size()) ? 2 : 1;
    characters.emplace_back(text.substr(i, width));
    i += width;
  }
  return characters;
}

}  // namespace tolvane
