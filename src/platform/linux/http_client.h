#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

#include "platform/http.h"
#include "platform/network_view.h"

namespace tolvane {

// The HTTP client over libcurl. One easy handle is opened on first use and
// reused for every FetchUrl; the connection test uses a handle of its own.
// Thread-compatible, as HttpClient: one thread at a time; the handles are
// its own, shared with no other client.
class CurlHttpClient final : public HttpClient {
 public:
  // The public page the program was built with for the connection test.
  [[nodiscard]] static Text ConfiguredConnectionTestUrl();

  // connectionTestUrl: fetched by IsInternetConnected; "" means no connection.
  // systemSaysOffline: the system's own view, asked before the page is fetched.
  explicit CurlHttpClient(Text connectionTestUrl = ConfiguredConnectionTestUrl(),
                          HttpLimits limits = {},
                          OfflineView systemSaysOffline = &SystemSaysOffline);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  // False at once when the system says it is offline, so no time-out is
  // waited for. Otherwise a GET of the connection-test page with the
  // environment's proxy settings and the agent "test"; true on any
  // response, whatever its status.
  [[nodiscard]] bool IsInternetConnected() override;

  // An HTTP/1.0 GET of an http:// or https:// address: direct (no proxy), no
  // caching, no redirects followed, status not examined. The body received,
  // cut at bodyLimit and kept as far as it came when reading breaks off or
  // time runs out; no bytes when nothing arrived.
  [[nodiscard]] Bytes FetchUrl(const Text& address) override;

 private:
  Text connectionTestUrl_;
  std::chrono::milliseconds connectTimeout_;
  std::chrono::milliseconds requestTimeout_;
  std::size_t bodyLimit_;
  OfflineView systemSaysOffline_;
  void* handle_ = nullptr;  // libcurl's easy handle, opened by the first FetchUrl
};

}  // namespace tolvane
