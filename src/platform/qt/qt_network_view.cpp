// QNetworkInformation: NetworkManager or GLib's monitor, where one is there.
// Qt for Windows is built without its network module: there the system's
// own view answers (network_view.h).
#include "platform/qt/qt_network_view.h"

#ifdef TOLVANE_QT_NETWORK
#include <QCoreApplication>
#include <QNetworkInformation>
#else
#include "platform/network_view.h"
#endif

namespace tolvane {

bool QtSaysOffline() {
#ifdef TOLVANE_QT_NETWORK
  // The backends are plugins, loaded through the running application.
  if (QCoreApplication::instance() == nullptr) return false;
  if (QNetworkInformation::instance() == nullptr &&
      !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
    return false;
  const QNetworkInformation* information = QNetworkInformation::instance();
  // Only "no network at all" skips the test: a local network may still
  // reach the internet through a proxy, which the page fetch then finds.
  return information != nullptr &&
         information->reachability() == QNetworkInformation::Reachability::Disconnected;
#else
  return SystemSaysOffline();
#endif
}

}  // namespace tolvane
