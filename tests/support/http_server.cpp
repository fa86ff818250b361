/*
 * Answers HTTP requests on loopback from one background thread. Serve accepts a connection, Handle
 * reads the request head, looks up the scripted reply and records the request, and SendAll writes
 * the reply before Serve closes the connection. Each accept, receive and send first goes through
 * WaitFor, so a raised stop flag ends the work soon. The test's thread and the server's share
 * replies_ and requests_ under mutex_, while port_ is set before the thread starts and only read
 * afterwards.
 */
#include "support/http_server.h"

#include <algorithm>

namespace tolvane::testing {

namespace {

using namespace std::chrono_literals;

// Bounds on everything the server waits for or keeps.
constexpr std::size_t kMaxRequestHead = 64 * 1024;
constexpr auto kRequestWait = 10s;
constexpr auto kSendWait = 10s;
constexpr auto kHoldWait = 60s;
constexpr auto kAcceptWait = 1s;
// How often a wait looks whether the server is told to stop.
constexpr auto kStopCheck = 50ms;
constexpr std::string_view kNotFound = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n";

std::string LoopbackHost(std::uint16_t port) { return "127.0.0.1:" + std::to_string(port); }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Takes the head without its closing blank line, so the last line has no line break and ends the
// loop through npos.
HttpServer::Request ParseHead(std::string_view head) {
  HttpServer::Request request;
  bool first = true;
  while (!head.empty()) {
    const auto end = head.find("\r\n");
    const std::string_view line = head.substr(0, end);
    if (first) {
      request.requestLine = std::string(line);
      first = false;
    } else if (!line.empty()) {
      request.headerLines.emplace_back(line);
    }
    if (end == std::string_view::npos) break;
    head.remove_prefix(end + 2);
  }
  return request;
}

// Drops one word per round: index 1 of "GET /a HTTP/1.0" removes "GET " and returns "/a". A line
// with too few words gives an empty string.
std::string Word(std::string_view line, int index) {
  for (int i = 0; i < index; ++i) {
    const auto space = line.find(' ');
    if (space == std::string_view::npos) return {};
    line.remove_prefix(space + 1);
  }
  return std::string(line.substr(0, line.find(' ')));
}

}  // namespace

std::string HttpServer::Request::Method() const { return Word(requestLine, 0); }
std::string HttpServer::Request::Target() const { return Word(requestLine, 1); }
std::string HttpServer::Request::Version() const { return Word(requestLine, 2); }

std::optional<std::string> HttpServer::Request::Header(std::string_view name) const {
  for (const std::string& line : headerLines) {
    const auto colon = line.find(':');
    // The colon must stand right after the name, at 6 for "Accept". This also rules out lines
    // without a colon and keeps std::equal from reading past the line.
    if (colon != name.size()) continue;
    if (!std::equal(name.begin(), name.end(), line.begin(),
                    [](char a, char b) { return Lower(a) == Lower(b); })) {
      continue;
    }
    const auto value = line.find_first_not_of(' ', colon + 1);
    return value == std::string::npos ? std::string() : line.substr(value);
  }
  return std::nullopt;
}

HttpServer::HttpServer() {
  listener_ = sockets::BindLoopback(port_, true);
  // Started last, because Serve uses listener_ at once.
  thread_ = std::thread([this] { Serve(); });
}

HttpServer::~HttpServer() {
  stopping_ = true;
  // The thread uses listener_ until it returns, so the join must come between raising the flag and
  // closing the socket.
  thread_.join();
  sockets::Close(listener_);
}

void HttpServer::SetReply(const std::string& target, Reply reply) {
  const std::lock_guard lock(mutex_);
  replies_[target] = std::move(reply);
}

std::string HttpServer::Host() const { return LoopbackHost(port_); }

std::string HttpServer::Url(std::string_view target) const {
  return "http://" + Host() + std::string(target);
}

std::vector<HttpServer::Request> HttpServer::Requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

std::string HttpServer::Response(std::string_view body, std::string_view status) {
  return "HTTP/1.0 " + std::string(status) +
         "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + std::string(body);
}

// Waits until socket is ready; false on time-out or stop. Looks at the stop
// flag now and then, so the destructor never waits long.
bool HttpServer::WaitFor(Socket socket, bool forWrite, std::chrono::milliseconds limit) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!stopping_) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // Waits in slices of at most 50 ms: with 120 ms left it asks for 50, then about 50, then the
    // rest, looking at stopping_ between them.
    if (sockets::Wait(socket, forWrite, static_cast<int>(std::min(left, kStopCheck).count()))) {
      return !stopping_;
    }
  }
  return false;
}

void HttpServer::Serve() {
  while (!stopping_) {
    if (!WaitFor(listener_, false, kAcceptWait)) continue;
    const Socket connection = sockets::Accept(listener_);
    if (connection == sockets::kInvalid) continue;
    Handle(connection);
    sockets::Close(connection);
  }
}

void HttpServer::Handle(Socket connection) {
  std::string head;
  while (head.find("\r\n\r\n") == std::string::npos) {
    // The size is checked before each read, so the head can pass the limit by less than one
    // buffer.
    if (head.size() >= kMaxRequestHead || !WaitFor(connection, false, kRequestWait)) return;
    char buffer[4096];
    const long got = sockets::Receive(connection, buffer, sizeof buffer);
    if (got <= 0) return;
    head.append(buffer, static_cast<std::size_t>(got));
  }
  // Cuts off the blank line and whatever came after it; a request body is not kept.
  head.resize(head.find("\r\n\r\n"));

  Request request = ParseHead(head);
  Reply reply{std::string(kNotFound), false};
  {
    // The reply is copied under the lock and sent after its release, so a slow client never blocks
    // SetReply or Requests.
    const std::lock_guard lock(mutex_);
    if (const auto found = replies_.find(request.Target()); found != replies_.end()) {
      reply = found->second;
    }
    // Recorded before anything is sent, so a client that has its reply finds its request in
    // Requests. The move comes after the lookup, which still needs the target.
    requests_.push_back(std::move(request));
  }
  if (!SendAll(connection, reply.raw)) return;
  if (reply.holdOpen) {
    WaitUntilClientCloses(connection, kHoldWait);
    return;
  }
  // End the reply with a clean close and let the client read it all before
  // the socket goes: closing at once could reset the connection under it.
  sockets::ShutdownWrite(connection);
  WaitUntilClientCloses(connection, kRequestWait);
}

bool HttpServer::SendAll(Socket connection, std::string_view bytes) const {
  while (!bytes.empty()) {
    if (!WaitFor(connection, true, kSendWait)) return false;
    const long sent = sockets::Send(connection, bytes.data(), bytes.size());
    if (sent < 0 && sockets::Interrupted()) continue;
    if (sent <= 0) return false;  // the client went away
    // A send may take only part of the bytes; the rest goes out in the next round.
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

void HttpServer::WaitUntilClientCloses(Socket connection, std::chrono::milliseconds limit) const {
  char buffer[4096];
  // Reads and discards until the peer closes or fails. The limit starts anew after each chunk
  // received, so it bounds each silence and not the whole wait.
  while (WaitFor(connection, false, limit)) {
    if (sockets::Receive(connection, buffer, sizeof buffer) <= 0) return;
  }
}

RefusingPort::RefusingPort() : socket_(sockets::BindLoopback(port_, false)) {}

RefusingPort::~RefusingPort() { sockets::Close(socket_); }

std::string RefusingPort::Host() const { return LoopbackHost(port_); }

}  // namespace tolvane::testing
