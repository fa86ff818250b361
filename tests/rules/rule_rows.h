#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "list/rename_list.h"

namespace tolvane::testing_rows {

// GB18030 bytes of two characters used throughout the rule tests.
inline constexpr std::string_view kZhong = "\xD6\xD0";  // 中
inline constexpr std::string_view kWen = "\xCE\xC4";    // 文

// A list with one row per name, NewName preset to `preset` so that a test
// can tell a written row from an untouched one.
inline RenameList ListOf(std::initializer_list<std::string_view> names,
                         std::string_view preset = "untouched") {
  RenameList list;
  for (const std::string_view name : names) {
    const int row = list.AppendRow(Text(name));
    list.SetCellText(row, New, Text(preset));
  }
  return list;
}

inline std::vector<Text> NewNames(const RenameList& list) {
  std::vector<Text> names;
  for (const RenameRow& row : list.Rows()) names.push_back(row.cells[New]);
  return names;
}

}  // namespace tolvane::testing_rows
