// QNetworkInformation: NetworkManager or GLib's monitor, where one is there.
#include "platform/qt/qt_network_view.h"

#include <QCoreApplication>
#include <QNetworkInformation>

namespace tolvane {

bool QtSaysOffline() {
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
}

}  // namespace tolvane
