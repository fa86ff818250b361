#pragma once

#include "platform/http.h"
#include "platform/network_view.h"

namespace tolvane {

// The HTTP client over WinHTTP, synchronous. One session (the "internet
// handle") is opened by the first FetchUrl and reused; the connection test
// opens one of its own. Thread-compatible, as HttpClient: one thread at a
// time; the handles are its own, shared with no other client.
class WinHttpClient final : public HttpClient {
 public:
  // connectionTestUrl: fetched by IsInternetConnected; "" means no connection.
  // systemSaysOffline: the system's own view, asked before the page is fetched.
  explicit WinHttpClient(Text connectionTestUrl, HttpLimits limits = {},
                         OfflineView systemSaysOffline = &SystemSaysOffline);
  ~WinHttpClient() override;
  WinHttpClient(const WinHttpClient&) = delete;
  WinHttpClient& operator=(const WinHttpClient&) = delete;

  // A GET of the connection-test page through the system's proxy settings,
  // with the agent "test"; true on any response, whatever its status.
  [[nodiscard]] bool IsInternetConnected() override;

  // An HTTP/1.0 GET of an http:// or https:// address: direct (no proxy),
  // no caching, no redirects followed, no cookies, status not examined. The
  // body received, cut at the limit and kept as far as it came when reading
  // breaks off or time runs out; no bytes when nothing arrived.
  [[nodiscard]] Bytes FetchUrl(const Text& address) override;

 private:
  Text connectionTestUrl_;
  HttpLimits limits_;
  OfflineView systemSaysOffline_;
  void* session_ = nullptr;  // WinHTTP's session, opened by the first FetchUrl
};

}  // namespace tolvane
