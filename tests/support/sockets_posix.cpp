/*
 * Carries the loopback server's socket calls over to POSIX. BindLoopback throws when setup fails,
 * while the calls on a live connection report through their return values, with errno left for
 * Interrupted to read.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>

#include "support/sockets.h"

namespace tolvane::testing::sockets {
namespace {

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string("sockets: ") + what + " failed, errno " +
                           std::to_string(errno));
}

int Fd(Handle handle) { return static_cast<int>(handle); }

}  // namespace

Handle BindLoopback(std::uint16_t& port, bool listen) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) Fail("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is still zero from the initializer, which makes the system choose a free one;
  // getsockname then tells which, in network byte order.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) Fail("bind");
  socklen_t length = sizeof address;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) Fail("getsockname");
  port = ntohs(address.sin_port);
  // The parameter hides the function of the same name, hence the leading colons. A socket left
  // unlistened holds its port but refuses connections.
  if (listen && ::listen(fd, 16) != 0) Fail("listen");
  return fd;
}

Handle Accept(Handle listener) {
  const int fd = accept4(Fd(listener), nullptr, nullptr, SOCK_CLOEXEC);
  return fd < 0 ? kInvalid : fd;
}

bool Wait(Handle handle, bool forWrite, int milliseconds) {
  const short events = forWrite ? POLLOUT : POLLIN;
  pollfd entry = {Fd(handle), events, 0};
  for (;;) {
    const int ready = poll(&entry, 1, milliseconds);
    if (ready < 0 && errno == EINTR) continue;
    // poll reports hang-up and error unasked. They count as ready, so that the next receive or
    // send meets the end or the failure.
    return ready > 0 && (entry.revents & (events | POLLHUP | POLLERR)) != 0;
  }
}

long Receive(Handle handle, char* buffer, std::size_t size) {
  return recv(Fd(handle), buffer, size, 0);
}

long Send(Handle handle, const char* bytes, std::size_t size) {
  // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE and by
  // default end the test process.
  return send(Fd(handle), bytes, size, MSG_NOSIGNAL);
}

// Ask right after the failed call, before another one changes errno.
bool Interrupted() { return errno == EINTR; }

void ShutdownWrite(Handle handle) { shutdown(Fd(handle), SHUT_WR); }

void Close(Handle handle) { close(Fd(handle)); }

}  // namespace tolvane::testing::sockets
