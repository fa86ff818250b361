#pragma once

#include <QModelIndex>
#include <QString>
#include <functional>

class QTableView;

namespace tolvane {

// Whether a cell's text shows whole in its column as the view draws it now.
using CellTextFits = std::function<bool(const QModelIndex& index, const QString& text)>;

// Measures with the view's own delegate, font, style margins and the
// column's current width, so a column the user narrows is measured anew.
// The view must outlive the function.
// MakeCellTextFits(view)(index, "a") == true in a 210-pixel column
[[nodiscard]] CellTextFits MakeCellTextFits(const QTableView* view);

// The tooltip of a cell: its whole text when the text does not fit, else
// none. CutTextTooltip(fits, index, "short") is an invalid QVariant.
[[nodiscard]] QVariant CutTextTooltip(const CellTextFits& fits, const QModelIndex& index,
                                      const QString& text);

}  // namespace tolvane
