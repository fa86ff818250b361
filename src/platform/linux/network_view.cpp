// The system's view of the network on Linux, from the platform layer alone:
// not asked. NetworkManager answers on D-Bus, which Qt's plugins speak; the
// window hands that view (qt/qt_network_view.h) to MakeHttpClient. "Cannot
// tell" is a valid answer of this seam, and the connection test then fetches
// its page, bounded by its time-outs.
#include "platform/network_view.h"

namespace tolvane {

bool SystemSaysOffline() { return false; }

}  // namespace tolvane
