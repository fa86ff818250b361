#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <vector>

#include "list/rename_list.h"
#include "rules/pass_outcome.h"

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
    list.SetCellText(row, Column::New, Text(preset));
  }
  return list;
}

inline std::vector<Text> NewNames(const RenameList& list) {
  std::vector<Text> names;
  for (const RenameRow& row : list.Rows()) names.emplace_back(row[Column::New]);
  return names;
}

// A one-row pass either wrote `expected` and cleared the status, or refused
// with `message` and left the row as it was.
inline void ExpectOneRowOutcome(const PassOutcome& outcome, const RenameList& list, bool valid,
                                std::string_view expected, std::string_view message) {
  if (valid) {
    EXPECT_EQ(outcome.status, PassOutcome::Status::Valid);
    EXPECT_TRUE(outcome.message.empty());
    EXPECT_TRUE(outcome.rowsWritten);
    EXPECT_EQ(list.CellText(0, Column::New), expected);
  } else {
    EXPECT_EQ(outcome.status, PassOutcome::Status::Invalid);
    EXPECT_EQ(outcome.message, message);
    EXPECT_FALSE(outcome.rowsWritten);
    EXPECT_EQ(list.CellText(0, Column::New), "untouched");
  }
}

}  // namespace tolvane::testing_rows
