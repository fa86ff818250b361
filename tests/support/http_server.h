#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/sockets.h"

namespace tolvane::testing {

// A real HTTP server on 127.0.0.1, on a port the system picks, answering one
// connection at a time on a background thread with scripted raw replies.
// Every wait is bounded and the destructor stops the thread promptly.
class HttpServer {
 public:
  // What the server does with a connection once the request has arrived.
  struct Reply {
    std::string raw;        // sent byte for byte: status line, headers, body
    bool holdOpen = false;  // after sending, keep the connection open until
                            // the client gives up (a server that stalls)
  };

  // One request as it arrived.
  struct Request {
    std::string requestLine;               // e.g. "GET /a?b HTTP/1.0"
    std::vector<std::string> headerLines;  // e.g. "Accept: */*", in order
    [[nodiscard]] std::string Method() const;
    [[nodiscard]] std::string Target() const;  // path and query, or a proxy's full URL
    [[nodiscard]] std::string Version() const;
    // The value of the first header with this name (any letter case).
    [[nodiscard]] std::optional<std::string> Header(std::string_view name) const;
  };

  HttpServer();
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // The reply for an exact request target; others get a 404 with no body.
  void SetReply(const std::string& target, Reply reply);

  [[nodiscard]] std::uint16_t Port() const { return port_; }
  [[nodiscard]] std::string Host() const;  // "127.0.0.1:port"
  [[nodiscard]] std::string Url(std::string_view target) const;

  // The requests seen so far, in order of arrival.
  [[nodiscard]] std::vector<Request> Requests() const;

  // A whole reply with the status line, a Content-Length and the body.
  [[nodiscard]] static std::string Response(std::string_view body,
                                            std::string_view status = "200 OK");

 private:
  using Socket = sockets::Handle;

  void Serve();
  void Handle(Socket connection);
  [[nodiscard]] bool WaitFor(Socket socket, bool forWrite, std::chrono::milliseconds limit) const;
  [[nodiscard]] bool SendAll(Socket connection, std::string_view bytes) const;
  void WaitUntilClientCloses(Socket connection, std::chrono::milliseconds limit) const;

  Socket listener_ = sockets::kInvalid;
  std::atomic<bool> stopping_ = false;
  std::uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::vector<Request> requests_;
  std::thread thread_;
};

// A port on 127.0.0.1 that is bound but never listened on, for as long as
// this object lives: every connection to it is refused.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  [[nodiscard]] std::uint16_t Port() const { return port_; }
  [[nodiscard]] std::string Host() const;  // "127.0.0.1:port"

 private:
  sockets::Handle socket_ = sockets::kInvalid;
  std::uint16_t port_ = 0;
};

}  // namespace tolvane::testing
