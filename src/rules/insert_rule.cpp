/*
 * Puts a fixed text into every listed name. InsertAtPosition builds one new string, while the
 * preview pass checks the typed position once and then joins the same slices directly in each
 * row's cell. Both find the split byte through InsertionOffset, so they agree on double-byte
 * characters and on append.
 */
#include "rules/insert_rule.h"

#include <algorithm>

#include "rules/character_walk.h"
#include "rules/name_split.h"
#include "text/number.h"

namespace tolvane {
namespace {

// Where text goes into name.
std::size_t InsertionOffset(std::string_view name, int position, bool append) {
  return append
             ? name.size()
             : detail::OffsetAfterCharacters(name, static_cast<std::size_t>(std::max(position, 0)));
}

}  // namespace

Text InsertAtPosition(std::string_view name, std::string_view text, int position, bool append) {
  const std::size_t at = InsertionOffset(name, position, append);
  Text result;
  result.reserve(name.size() + text.size());
  result.append(name.substr(0, at)).append(text).append(name.substr(at));
  return result;
}

PassOutcome InsertPreviewPass(const InsertSettings& settings, ListingKind kind, RenameList& list) {
  if (!settings.modeChecked) return {};
  const double position = TextToNumber(settings.positionText);
  // The position is checked even when append is set and the offset will not use it.
  if (!detail::WithinLimits(position, 0, 247)) return detail::Refused(kInsertPositionMessage);

  // The fraction is dropped only after the range check: 2.9 inserts after two characters.
  const int characters = TruncateToInteger(position);
  const bool files = kind == ListingKind::Files;
  list.WriteNewNames([&](std::string_view original, Cell& newName) {
    const auto [worked, kept] = detail::SplitForRule(original, files);
    const std::size_t at = InsertionOffset(worked, characters, settings.append);
    newName.AssignJoined({worked.substr(0, at), settings.text, worked.substr(at), kept});
  });
  return {PassOutcome::Status::Valid, {}, true};
}

}  // namespace tolvane
