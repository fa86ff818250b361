#include "support/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace tolvane::testing {

namespace {

using namespace std::chrono_literals;

// Bounds on everything the server waits for or keeps.
constexpr std::size_t kMaxRequestHead = 64 * 1024;
constexpr auto kRequestWait = 10s;
constexpr auto kSendWait = 10s;
constexpr auto kHoldWait = 60s;
constexpr auto kAcceptWait = 1s;
constexpr std::string_view kNotFound = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n";

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string("HttpServer: ") + what + " failed, errno " +
                           std::to_string(errno));
}

sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Binds a TCP socket to 127.0.0.1 on a port the system picks.
int BindLoopback(std::uint16_t& port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) Fail("socket");
  sockaddr_in address = Loopback(0);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) Fail("bind");
  socklen_t length = sizeof address;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) Fail("getsockname");
  port = ntohs(address.sin_port);
  return fd;
}

std::string LoopbackHost(std::uint16_t port) { return "127.0.0.1:" + std::to_string(port); }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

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
  listener_ = BindLoopback(port_);
  if (listen(listener_, 16) != 0) Fail("listen");
  int stop[2];
  if (pipe2(stop, O_CLOEXEC) != 0) Fail("pipe2");
  stopRead_ = stop[0];
  stopWrite_ = stop[1];
  thread_ = std::thread([this] { Serve(); });
}

HttpServer::~HttpServer() {
  const char byte = 0;
  static_cast<void>(write(stopWrite_, &byte, 1));
  thread_.join();
  close(listener_);
  close(stopRead_);
  close(stopWrite_);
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

// Waits until fd is ready for events; false on time-out, stop or error.
bool HttpServer::WaitFor(int fd, short events, std::chrono::milliseconds limit) const {
  pollfd fds[2] = {{fd, events, 0}, {stopRead_, POLLIN, 0}};
  for (;;) {
    const int ready = poll(fds, 2, static_cast<int>(limit.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || fds[1].revents != 0) return false;
    return (fds[0].revents & (events | POLLHUP | POLLERR)) != 0;
  }
}

bool HttpServer::Stopping() const {
  pollfd stop = {stopRead_, POLLIN, 0};
  return poll(&stop, 1, 0) != 0;
}

void HttpServer::Serve() {
  while (!Stopping()) {
    if (!WaitFor(listener_, POLLIN, kAcceptWait)) continue;
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    Handle(connection);
    close(connection);
  }
}

void HttpServer::Handle(int connection) {
  std::string head;
  while (head.find("\r\n\r\n") == std::string::npos) {
    if (head.size() >= kMaxRequestHead || !WaitFor(connection, POLLIN, kRequestWait)) return;
    char buffer[4096];
    const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    head.append(buffer, static_cast<std::size_t>(got));
  }
  head.resize(head.find("\r\n\r\n"));

  Request request = ParseHead(head);
  Reply reply{std::string(kNotFound), false};
  {
    const std::lock_guard lock(mutex_);
    if (const auto found = replies_.find(request.Target()); found != replies_.end()) {
      reply = found->second;
    }
    requests_.push_back(std::move(request));
  }
  if (!SendAll(connection, reply.raw)) return;
  if (reply.holdOpen) {
    WaitUntilClientCloses(connection, kHoldWait);
    return;
  }
  // End the reply with a clean close and let the client read it all before
  // the socket goes: closing at once could reset the connection under it.
  shutdown(connection, SHUT_WR);
  WaitUntilClientCloses(connection, kRequestWait);
}

bool HttpServer::SendAll(int connection, std::string_view bytes) const {
  while (!bytes.empty()) {
    if (!WaitFor(connection, POLLOUT, kSendWait)) return false;
    const ssize_t sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;  // the client went away
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

void HttpServer::WaitUntilClientCloses(int connection, std::chrono::milliseconds limit) const {
  char buffer[4096];
  while (WaitFor(connection, POLLIN, limit)) {
    if (recv(connection, buffer, sizeof buffer, 0) <= 0) return;
  }
}

RefusingPort::RefusingPort() : socket_(BindLoopback(port_)) {}

RefusingPort::~RefusingPort() { close(socket_); }

std::string RefusingPort::Host() const { return LoopbackHost(port_); }

}  // namespace tolvane::testing
