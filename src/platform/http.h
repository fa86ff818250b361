#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

#include "text/text.h"

namespace tolvane {

// Bounds on every request of an HTTP client.
struct HttpLimits {
  std::chrono::milliseconds connectTimeout{3000};
  std::chrono::milliseconds requestTimeout{5000};  // the whole request
  std::size_t bodyLimit = std::size_t{1} << 20;    // bytes kept of a body
};

// The system's own view of the network, asked before the connection test
// fetches its page: true only when it reports no network at all
// (SystemSaysOffline in network_view.h is the platform's own).
using OfflineView = std::function<bool()>;

// Threads: thread-compatible. A client serves one thread at a time (the
// handle it keeps carries one request at a time); two clients share nothing
// and may run at once. IsInternetConnected asks its OfflineView on the
// calling thread: a view that wants the window's thread (Qt's) makes the
// client the window's alone.
class HttpClient {
 public:
  virtual ~HttpClient() = default;

  // The system's view, then a GET of the configured public page; any
  // response counts. False when no page is configured.
  [[nodiscard]] virtual bool IsInternetConnected() = 0;

  // HTTP/1.0 GET, direct, status not examined; the body received (a partial
  // body when reading breaks off), or no bytes. Bounded in size and time.
  [[nodiscard]] virtual Bytes FetchUrl(const Text& address) = 0;
};

}  // namespace tolvane
