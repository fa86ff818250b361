/*
 * Makes blocking GET requests through WinHTTP, either to learn whether a response comes at all or
 * to collect a body. Both uses split the address with CrackAddress and hand it to SendGet, which
 * connects, sends and waits for the response head. One deadline, fixed before connecting, runs
 * through all the steps, and the receive timeouts are cut to what is left of it before each wait.
 * FetchUrl keeps its session in session_ for later calls, while the connection test closes its own
 * on return.
 */
#include "platform/windows/http_client.h"

// windows.h first: winhttp.h depends on its definitions.
#include <windows.h>
// clang-format off
#include <winhttp.h>
// clang-format on

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/network_view.h"
#include "platform/windows/names.h"

namespace tolvane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr wchar_t kFetchAgent[] = L"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
constexpr wchar_t kConnectionTestAgent[] = L"test";
constexpr wchar_t kFetchHeaders[] = L"Accept: */*\r\nCache-Control: no-cache\r\nPragma: no-cache";
constexpr wchar_t kConnectionTestHeaders[] = L"Cache-Control: no-cache\r\nPragma: no-cache";

// WinHTTP reports failure to open with a null handle, which unique_ptr never passes to its
// deleter, so no extra check is needed.
struct InternetCloser {
  void operator()(HINTERNET handle) const { WinHttpCloseHandle(handle); }
};
using Internet = std::unique_ptr<void, InternetCloser>;

// The parts of an address WinHTTP asks for one by one.
struct Address {
  std::wstring host;
  INTERNET_PORT port = 0;
  std::wstring pathAndQuery;
  bool secure = false;
};

[[nodiscard]] std::optional<Address> CrackAddress(const Text& text) {
  const auto wide = detail::WideFromText(text);
  if (!wide || wide->empty()) return std::nullopt;
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  // A length of -1 with a null pointer asks WinHttpCrackUrl to point into the given string instead
  // of copying. The parts are therefore not zero-terminated and must be taken by length while wide
  // is alive.
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  parts.dwUrlPathLength = static_cast<DWORD>(-1);
  parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!WinHttpCrackUrl(wide->c_str(), static_cast<DWORD>(wide->size()), 0, &parts)) {
    return std::nullopt;
  }
  // Only the web: never a file, an FTP site or anything else a reply names.
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) {
    return std::nullopt;
  }
  Address address;
  address.host.assign(parts.lpszHostName, parts.dwHostNameLength);
  address.port = parts.nPort;
  address.pathAndQuery.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
  address.pathAndQuery.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (address.pathAndQuery.empty()) address.pathAndQuery = L"/";
  address.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
  if (address.host.empty()) return std::nullopt;
  return address;
}

// WinHTTP takes a timeout of 0 as no limit, so the least is 1: a deadline passed by 250 ms gives
// 1, not an endless wait. The upper bound keeps the value positive as the int that
// WinHttpSetTimeouts expects.
[[nodiscard]] DWORD Milliseconds(std::chrono::milliseconds duration) {
  return static_cast<DWORD>(std::clamp<std::int64_t>(duration.count(), 1, 0x7FFFFFFF));
}

// One option limits the wait for the response head, the other the wait for data, so both are set.
void SetReceiveTimeout(HINTERNET request, std::chrono::milliseconds left) {
  DWORD timeout = Milliseconds(left);
  WinHttpSetOption(request, WINHTTP_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
  WinHttpSetOption(request, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &timeout, sizeof timeout);
}

[[nodiscard]] std::chrono::milliseconds Left(Clock::time_point deadline) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
}

// Sends one GET and waits for the response head; the request handle, or
// nothing when no response came.
[[nodiscard]] Internet SendGet(HINTERNET session, const Address& address, const wchar_t* version,
                               const wchar_t* headers, const HttpLimits& limits,
                               Clock::time_point deadline, Internet& connection) {
  // Handles opened later inherit the session's timeouts, so this comes before WinHttpConnect. The
  // order is name lookup, connect, send, receive; the last is then narrowed on the request itself.
  WinHttpSetTimeouts(session, Milliseconds(limits.connectTimeout),
                     Milliseconds(limits.connectTimeout), Milliseconds(limits.requestTimeout),
                     Milliseconds(limits.requestTimeout));
  // The connection goes back to the caller because it must stay open as long as the request.
  // Callers declare it before the request, so the request is closed first.
  connection.reset(WinHttpConnect(session, address.host.c_str(), address.port, 0));
  if (!connection) return {};
  Internet request(WinHttpOpenRequest(connection.get(), L"GET", address.pathAndQuery.c_str(),
                                      version, WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                      address.secure ? WINHTTP_FLAG_SECURE : 0));
  if (!request) return {};
  // These must be switched off before sending. A redirect or a demand for a login then comes back
  // as an ordinary response, and no connection is kept for the next request.
  DWORD disabled = WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_COOKIES |
                   WINHTTP_DISABLE_AUTHENTICATION | WINHTTP_DISABLE_KEEP_ALIVE;
  WinHttpSetOption(request.get(), WINHTTP_OPTION_DISABLE_FEATURE, &disabled, sizeof disabled);
  SetReceiveTimeout(request.get(), Left(deadline));
  // Lookup, connecting and sending run under their own timeouts and may together outlast the
  // deadline, so it is checked again once they are done. The header length of -1 lets WinHTTP
  // measure the string.
  if (!WinHttpSendRequest(request.get(), headers, static_cast<DWORD>(-1L), WINHTTP_NO_REQUEST_DATA,
                          0, 0, 0) ||
      Left(deadline).count() <= 0) {
    return {};
  }
  SetReceiveTimeout(request.get(), Left(deadline));
  if (!WinHttpReceiveResponse(request.get(), nullptr)) return {};
  return request;
}

}  // namespace

WinHttpClient::WinHttpClient(Text connectionTestUrl, HttpLimits limits,
                             OfflineView systemSaysOffline)
    : connectionTestUrl_(std::move(connectionTestUrl)),
      limits_(limits),
      systemSaysOffline_(std::move(systemSaysOffline)) {}

WinHttpClient::~WinHttpClient() {
  if (session_ != nullptr) WinHttpCloseHandle(session_);
}

bool WinHttpClient::IsInternetConnected() {
  // An empty systemSaysOffline_ is skipped; when it reports offline, no request is made.
  if (connectionTestUrl_.empty() || (systemSaysOffline_ && systemSaysOffline_())) return false;
  const auto address = CrackAddress(connectionTestUrl_);
  if (!address) return false;
  // The system's proxy settings, as a browser would use them; Windows
  // before 8.1 knows only the older, WinHTTP-wide setting.
  Internet session(WinHttpOpen(kConnectionTestAgent, WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY,
                               WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  if (!session) {
    session.reset(WinHttpOpen(kConnectionTestAgent, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                              WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  }
  if (!session) return false;
  Internet connection;
  // Any response head counts, an error status included; the page is unread.
  const Internet request = SendGet(session.get(), *address, nullptr, kConnectionTestHeaders,
                                   limits_, Clock::now() + limits_.requestTimeout, connection);
  return request != nullptr;
}

Bytes WinHttpClient::FetchUrl(const Text& address) {
  const auto parts = CrackAddress(address);
  if (!parts) return {};
  // A failed open leaves session_ null, so the next call tries again.
  if (session_ == nullptr) {
    session_ = WinHttpOpen(kFetchAgent, WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                           WINHTTP_NO_PROXY_BYPASS, 0);
  }
  if (session_ == nullptr) return {};

  const Clock::time_point deadline = Clock::now() + limits_.requestTimeout;
  Internet connection;
  const Internet request =
      SendGet(session_, *parts, L"HTTP/1.0", kFetchHeaders, limits_, deadline, connection);
  if (!request) return {};
  // Read until the end, the limit or the deadline; what arrived stays. Only
  // what is already there is read each time: a read that asks for more than
  // has come may wait for the rest and, timing out, give nothing at all.
  Bytes body;
  char buffer[16384];
  while (body.size() < limits_.bodyLimit) {
    const std::chrono::milliseconds left = Left(deadline);
    if (left.count() <= 0) break;
    SetReceiveTimeout(request.get(), left);
    DWORD available = 0;
    // This waits until some data has come, under the timeout just set; success with 0 available
    // means the body has ended.
    if (!WinHttpQueryDataAvailable(request.get(), &available) || available == 0) break;
    // The smallest of three bounds: what has come, the buffer, and the room under the limit. With
    // a limit of 100000 and 98304 bytes held, at most 1696 more are read, so the body never
    // exceeds the limit.
    const DWORD wanted = static_cast<DWORD>(
        std::min<std::size_t>({available, sizeof buffer, limits_.bodyLimit - body.size()}));
    DWORD got = 0;
    if (!WinHttpReadData(request.get(), buffer, wanted, &got) || got == 0) break;
    body.append(buffer, got);
  }
  return body;
}

}  // namespace tolvane
