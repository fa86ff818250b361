#include "rules/replace_rule.h"

#include "rules/character_walk.h"
#include "rules/name_split.h"

namespace tolvane {

PassOutcome ReplacePreviewPass(const ReplaceSettings& settings, ReplaceTrigger trigger,
                               ListingKind kind, RenameList& list) {
  PassOutcome outcome;
  if (!settings.modeChecked) return outcome;
  // Before a directory is chosen StatusBox holds its prompt; keep it.
  if (kind != ListingKind::None) outcome.status = PassOutcome::Status::Valid;
  const bool files = kind == ListingKind::Files;

  if (files && settings.changeExtension) {
    const std::string_view extension = settings.replaceWith;
    const std::string_view dot = extension.empty() || extension.front() != '.' ? "." : "";
    list.WriteNewNames([&](std::string_view original, Cell& newName) {
      newName.AssignJoined({original.substr(0, detail::ExtensionStart(original)), dot, extension});
    });
    outcome.rowsWritten = true;
    return outcome;
  }

  // Typing into ReplaceWithBox with nothing to find keeps earlier proposals.
  if (files && trigger == ReplaceTrigger::ReplaceWithBox && settings.find.empty()) {
    return outcome;
  }

  Text newName;  // built here, then copied into the row's cell
  list.WriteNewNames([&](std::string_view original, Cell& cell) {
    const auto [worked, kept] = detail::SplitForRule(original, files);
    newName.clear();
    if (detail::AppendReplaced(newName, worked, settings.find, settings.replaceWith,
                               settings.ignoreCase)) {
      newName.append(kept);
    }
    cell = newName;
  });
  outcome.rowsWritten = true;
  return outcome;
}

}  // namespace tolvane
