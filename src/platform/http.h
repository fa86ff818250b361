#pragma once

#include "text/text.h"

namespace tolvane {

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
