#include "platform/linux/http_client.h"

#include <curl/curl.h>

#include <memory>
#include <utility>

namespace tolvane {

namespace {

constexpr const char* kFetchAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
constexpr const char* kConnectionTestAgent = "test";
constexpr const char* kAllowedProtocols = "http,https";

void InitializeCurlOnce() {
  // Thread-safe through the static's guarded initialisation; never cleaned
  // up, as other clients may still be alive at exit.
  static const CURLcode initialized = curl_global_init(CURL_GLOBAL_DEFAULT);
  static_cast<void>(initialized);
}

struct HeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

struct EasyHandleDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyHandleDeleter>;

// Caching off in both directions: no proxy or server cache may answer.
HeaderList NoCacheHeaders(bool withAccept) {
  curl_slist* list = nullptr;
  if (withAccept) list = curl_slist_append(list, "Accept: */*");
  list = curl_slist_append(list, "Cache-Control: no-cache");
  list = curl_slist_append(list, "Pragma: no-cache");
  return HeaderList(list);
}

struct BodySink {
  Bytes* body;
  std::size_t limit;
};

// Keeps bytes up to the limit, then stops the transfer; what arrived stays.
std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const std::size_t length = size * count;
  const std::size_t room = sink->limit - sink->body->size();
  if (length > room) {
    sink->body->append(data, room);
    return 0;  // anything other than length aborts the transfer
  }
  sink->body->append(data, length);
  return length;
}

// The connection test needs the status line only; the page itself is unread.
std::size_t DropBody(char*, std::size_t, std::size_t, void*) { return 0; }

void SetCommonOptions(CURL* handle, std::chrono::milliseconds connectTimeout,
                      std::chrono::milliseconds requestTimeout) {
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()));
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(requestTimeout.count()));
  curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
}

}  // namespace

Text CurlHttpClient::ConfiguredConnectionTestUrl() { return TOLVANE_CONNECTION_TEST_URL; }

CurlHttpClient::CurlHttpClient(Text connectionTestUrl, HttpLimits limits,
                               OfflineView systemSaysOffline)
    : connectionTestUrl_(std::move(connectionTestUrl)),
      connectTimeout_(limits.connectTimeout),
      requestTimeout_(limits.requestTimeout),
      bodyLimit_(limits.bodyLimit),
      systemSaysOffline_(std::move(systemSaysOffline)) {}

CurlHttpClient::~CurlHttpClient() {
  if (handle_ != nullptr) curl_easy_cleanup(handle_);
}

bool CurlHttpClient::IsInternetConnected() {
  if (connectionTestUrl_.empty()) return false;
  if (systemSaysOffline_ && systemSaysOffline_()) return false;
  InitializeCurlOnce();
  const EasyHandle handle(curl_easy_init());
  if (!handle) return false;
  const HeaderList headers = NoCacheHeaders(false);
  CURL* easy = handle.get();
  SetCommonOptions(easy, connectTimeout_, requestTimeout_);
  // No CURLOPT_PROXY: libcurl then follows the environment's proxy settings.
  curl_easy_setopt(easy, CURLOPT_URL, connectionTestUrl_.c_str());
  curl_easy_setopt(easy, CURLOPT_USERAGENT, kConnectionTestAgent);
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, DropBody);
  curl_easy_perform(easy);
  // Any status line counts as a response, an error status included.
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  return status != 0;
}

Bytes CurlHttpClient::FetchUrl(const Text& address) {
  InitializeCurlOnce();
  if (handle_ == nullptr) handle_ = curl_easy_init();
  if (handle_ == nullptr) return {};
  CURL* easy = handle_;
  curl_easy_reset(easy);

  Bytes body;
  BodySink sink{&body, bodyLimit_};
  const HeaderList headers = NoCacheHeaders(true);
  SetCommonOptions(easy, connectTimeout_, requestTimeout_);
  curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
  curl_easy_setopt(easy, CURLOPT_PROXY, "");  // direct, whatever the environment says
  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
  curl_easy_setopt(easy, CURLOPT_USERAGENT, kFetchAgent);
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, KeepBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
  // The result is not examined: a broken-off transfer keeps what arrived.
  curl_easy_perform(easy);
  // The header list dies with this call; the handle must not point at it.
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
  return body;
}

}  // namespace tolvane
