// Linux starts viewers and browsers through the desktop (xdg-open), which
// the Qt desktop reaches itself: no shell of the system's own.
#include "platform/shell.h"

namespace tolvane {

std::unique_ptr<SystemShell> MakeSystemShell() { return nullptr; }

}  // namespace tolvane
