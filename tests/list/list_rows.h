#pragma once

#include <vector>

#include "list/rename_list.h"

namespace tolvane::testing_list {

// One row of a list to build: its three cells, its selected flag and the
// name a batch gave its entry ("" for none).
struct RowSetup {
  Text original{};
  Text new_name{};
  Text result{};
  bool selected = false;
  Text renamed_to{};
};

inline RenameList MakeList(const std::vector<RowSetup>& setups) {
  RenameList list;
  for (const RowSetup& setup : setups) {
    const int row = list.AppendRow(setup.original);
    list.SetCellText(row, New, setup.new_name);
    list.SetCellText(row, Result, setup.result);
    if (setup.selected) list.SelectRow(row);
    list.SetRenamedTo(row, setup.renamed_to);
  }
  return list;
}

}  // namespace tolvane::testing_list
