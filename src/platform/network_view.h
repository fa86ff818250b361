#pragma once

namespace tolvane {

// The system's own view of the network, asked before any request is sent:
// true only when the system reports no network connection at all. A system
// that cannot tell (no backend, no running application, an unknown state),
// or that reports any network, local ones included, gives false, and the
// connection test goes on to fetch its page.
// SystemSaysOffline() == false on a machine with a working network
[[nodiscard]] bool SystemSaysOffline();

}  // namespace tolvane
