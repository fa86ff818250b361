/*
 * Gives the caller sole ownership of a newly made QtDesktop.
 */
#include <memory>

#include "platform/qt/qt_desktop.h"

namespace tolvane {

std::unique_ptr<Desktop> MakeDesktop() { return std::make_unique<QtDesktop>(); }

}  // namespace tolvane
