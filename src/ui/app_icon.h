#pragma once

#include <QIcon>
#include <QImage>

namespace tolvane {

// The program's icon, drawn here rather than shipped as a file: a page with
// an arrow turning one name into another.
[[nodiscard]] QImage AppIconImage(int size = 48);
[[nodiscard]] QIcon AppIcon();

}  // namespace tolvane
