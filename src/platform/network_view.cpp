// The system's view of the network, on both systems: not asked. On Linux
// NetworkManager answers on D-Bus, which Qt's plugins speak, so the window
// hands that view (qt/qt_network_view.h) to MakeHttpClient; Windows' own
// is not asked yet. "Cannot tell" is a valid answer of this seam, and the
// connection test then fetches its page, bounded by its time-outs.
#include "platform/network_view.h"

namespace tolvane {

bool SystemSaysOffline() { return false; }

}  // namespace tolvane
