#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

#include "platform/http.h"
#include "platform/network_view.h"

namespace tolvane {

// The HTTP client over libcurl. One easy handle is opened on first use and
// reused for every FetchUrl; the connection test uses a handle of its own.
// Not thread-safe: one client serves one thread.
class CurlHttpClient final : public HttpClient {
 public:
  static constexpr std::chrono::milliseconds kDefaultConnectTimeout{3000};
  static constexpr std::chrono::milliseconds kDefaultRequestTimeout{5000};
  static constexpr std::size_t kDefaultBodyLimit = std::size_t{1} << 20;

  // The public page the program was built with for the connection test.
  [[nodiscard]] static Text ConfiguredConnectionTestUrl();

  // connectionTestUrl: fetched by IsInternetConnected; "" means no connection.
  // requestTimeout bounds a whole request; bodyLimit the bytes kept of a body.
  // systemSaysOffline: the system's own view, asked before the page is fetched.
  explicit CurlHttpClient(Text connectionTestUrl = ConfiguredConnectionTestUrl(),
                          std::chrono::milliseconds connectTimeout = kDefaultConnectTimeout,
                          std::chrono::milliseconds requestTimeout = kDefaultRequestTimeout,
                          std::size_t bodyLimit = kDefaultBodyLimit,
                          std::function<bool()> systemSaysOffline = &SystemSaysOffline);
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
  std::function<bool()> systemSaysOffline_;
  void* handle_ = nullptr;  // libcurl's easy handle, opened by the first FetchUrl
};

}  // namespace tolvane
