#pragma once

#include <cstddef>

#include "text/text.h"

namespace tolvane {

// Everything before the last "." at a character boundary; the whole name when
// there is none. BaseNameOf("a.b.c") == "a.b"; BaseNameOf(".bashrc") == ""
[[nodiscard]] Text BaseNameOf(std::string_view name);

// From the last "." at a character boundary to the end, dot included; empty
// when there is none. ExtensionOf("a.b.c") == ".c"; ExtensionOf("README") == ""
[[nodiscard]] Text ExtensionOf(std::string_view name);

// The base name followed by newExtension, a "." put in front when it lacks one.
// ChangeExtension("archive.tar.gz", "zip") == "archive.tar.zip";
// ChangeExtension("report.txt", "") == "report."
[[nodiscard]] Text ChangeExtension(std::string_view name, std::string_view newExtension);

namespace detail {

// Byte index of the extension's "." (the split point), or name.size().
// BaseNameOf is name.substr(0, ExtensionStart(name)).
[[nodiscard]] std::size_t ExtensionStart(std::string_view name);

// The name split for a rule: the part a rule works on and the part it puts
// back. For files that is base name and extension; otherwise the whole name
// and nothing.
struct NameParts {
  std::string_view worked;
  std::string_view kept;
};

[[nodiscard]] inline NameParts SplitForRule(std::string_view name, bool files) {
  if (!files) return {name, {}};
  const std::size_t dot = ExtensionStart(name);
  return {name.substr(0, dot), name.substr(dot)};
}

}  // namespace detail
}  // namespace tolvane
