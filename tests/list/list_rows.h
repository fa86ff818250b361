#pragma once

#include <vector>

#include "list/rename_list.h"

namespace tolvane::testing_list {

// One row of a list to build: its three cells and its selected flag.
struct RowSetup {
  Text original{};
  Text new_name{};
  Text result{};
  bool selected = false;
};

inline RenameList MakeList(const std::vector<RowSetup>& setups) {
  RenameList list;
  for (const RowSetup& setup : setups) {
    const int row = list.AppendRow(setup.original);
    list.SetCellText(row, New, setup.new_name);
    list.SetCellText(row, Result, setup.result);
    if (setup.selected) list.SelectRow(row);
  }
  return list;
}

}  // namespace tolvane::testing_list
