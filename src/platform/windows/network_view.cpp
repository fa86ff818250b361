// The system's view of the network on Windows: not asked yet. "Cannot
// tell" is a valid answer of this seam, and the connection test then
// fetches its page, bounded by its time-outs, as it would on a machine
// whose system reports a network.
#include "platform/network_view.h"

namespace tolvane {

bool SystemSaysOffline() { return false; }

}  // namespace tolvane
