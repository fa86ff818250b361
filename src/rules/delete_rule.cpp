#include "rules/delete_rule.h"

#include <algorithm>

#include "rules/character_walk.h"
#include "rules/name_split.h"
#include "text/number.h"

namespace tolvane {
namespace {

// The byte range [from, to) that a removal takes out of name.
struct ByteRange {
  std::size_t from = 0;
  std::size_t to = 0;
};

[[nodiscard]] ByteRange RemovedRange(std::string_view name, int count, int position, bool fromEnd) {
  // Counted from the start, only the characters up to the end of the range
  // are walked; most names never need a full scan.
  const auto offsetAfter = [&](std::size_t from, long long characters) {
    return from +
           detail::OffsetAfterCharacters(name.substr(from), static_cast<std::size_t>(characters));
  };
  const long long removeCount = count;
  long long start = position;
  if (fromEnd) {
    const auto characters = static_cast<long long>(
        detail::IsAllAscii(name) ? name.size() : detail::CharacterCount(name));
    if (characters < start + removeCount - 1) {
      // The range reaches past the first character: keep the last
      // position - 1 characters.
      const long long keep = start >= 1 ? std::min(start - 1, characters) : characters;
      return {0, offsetAfter(0, characters - keep)};
    }
    start = characters - start - removeCount + 2;
  }
  if (start < 1) return {};
  const std::size_t from = offsetAfter(0, start - 1);
  // A count of 0 never ends the removal, so it runs to the end of the name.
  const std::size_t to = removeCount >= 1 ? offsetAfter(from, removeCount) : name.size();
  return {from, to};
}

// What is left of name: before and after the removed range. A removal that
// would leave nothing leaves the name whole.
struct Kept {
  std::string_view before;
  std::string_view after;
};

Kept KeptAfterDeleting(std::string_view name, int count, int position, bool fromEnd) {
  const ByteRange removed = RemovedRange(name, count, position, fromEnd);
  if (removed.from == 0 && removed.to == name.size()) return {name, {}};
  return {name.substr(0, removed.from), name.substr(removed.to)};
}

}  // namespace

Text DeleteCharacters(std::string_view name, int count, int position, bool fromEnd) {
  const auto [before, after] = KeptAfterDeleting(name, count, position, fromEnd);
  return Text(before).append(after);
}

PassOutcome DeletePreviewPass(const DeleteSettings& settings, ListingKind kind, RenameList& list) {
  if (!settings.modeChecked) return {};
  const double count = TextToNumber(settings.countText);
  if (!detail::WithinLimits(count, 1, 246)) return detail::Refused(kDeleteLimitsMessage);
  const double position = TextToNumber(settings.positionText);
  if (!detail::WithinLimits(position, 1, 246)) return detail::Refused(kDeleteLimitsMessage);

  const int characters = TruncateToInteger(count);
  const int start = TruncateToInteger(position);
  const bool files = kind == ListingKind::Files;
  list.WriteNewNames([&](std::string_view original, Cell& newName) {
    const auto [worked, kept] = detail::SplitForRule(original, files);
    const auto [before, after] = KeptAfterDeleting(worked, characters, start, settings.fromEnd);
    newName.AssignJoined({before, after, kept});
  });
  return {PassOutcome::Status::Valid, {}, true};
}

}  // namespace tolvane
