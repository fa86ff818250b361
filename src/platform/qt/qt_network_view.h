#pragma once

namespace tolvane {

// The system's view of the network as Qt's plugins read it (NetworkManager
// or GLib's monitor, where one is there), for MakeHttpClient's
// systemSaysOffline: true only when the system reports no network at all.
// Needs a running application to load its backend; without one, false.
// Where Qt is built without its network module (Windows), the system's
// own view (SystemSaysOffline).
// QtSaysOffline() == false on a machine with a working network
[[nodiscard]] bool QtSaysOffline();

}  // namespace tolvane
