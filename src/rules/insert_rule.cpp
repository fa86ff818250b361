#include "rules/insert_rule.h"

#include <algorithm>

#include "rules/character_walk.h"
#include "rules/name_split.h"
#include "text/number.h"

namespace tolvane {
namespace {

void AppendInserted(Text& out, std::string_view name, std::string_view text, int position,
                    bool append) {
  const std::size_t at =
      append ? name.size()
             : detail::OffsetAfterCharacters(name, static_cast<std::size_t>(std::max(position, 0)));
  out.append(name.substr(0, at));
  out.append(text);
  out.append(name.substr(at));
}

}  // namespace

Text InsertAtPosition(std::string_view name, std::string_view text, int position, bool append) {
  Text result;
  result.reserve(name.size() + text.size());
  AppendInserted(result, name, text, position, append);
  return result;
}

PassOutcome InsertPreviewPass(const InsertSettings& settings, ListingKind kind, RenameList& list) {
  if (!settings.modeChecked) return {};
  const double position = TextToNumber(settings.positionText);
  if (!detail::WithinLimits(position, 0, 247)) return detail::Refused(kInsertPositionMessage);

  const int characters = TruncateToInteger(position);
  const bool files = kind == ListingKind::Files;
  Text newName;  // built here, then copied into the row's cell
  for (RenameRow& row : list.Rows()) {
    const auto [worked, kept] = detail::SplitForRule(row.cells[Original], files);
    newName.clear();
    AppendInserted(newName, worked, settings.text, characters, settings.append);
    newName.append(kept);
    row.cells[New] = newName;
  }
  return {PassOutcome::Status::Valid, {}, true};
}

}  // namespace tolvane
