/*
 * Carries the same socket calls over to Winsock. BindLoopback starts the library before its first
 * socket, and the other functions work on handles that come from it or from Accept, so they need
 * no start of their own. Setup failures throw; later ones come back as return values.
 */
#include <winsock2.h>

#include <stdexcept>
#include <string>

#include "support/sockets.h"

namespace tolvane::testing::sockets {
namespace {

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string("sockets: ") + what + " failed, error " +
                           std::to_string(WSAGetLastError()));
}

// A Handle is a signed integer as wide as a pointer, so a SOCKET survives the trip there and back.
SOCKET Socket(Handle handle) { return static_cast<SOCKET>(handle); }

// Winsock wants starting once per process; it is never cleaned up, as
// other servers may live until exit.
void StartOnce() {
  // A static local is initialized once even when several threads arrive together. A failed start
  // is remembered too, so each later call throws as well.
  static const bool started = [] {
    WSADATA data{};
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  if (!started) Fail("WSAStartup");
}

}  // namespace

Handle BindLoopback(std::uint16_t& port, bool listen) {
  StartOnce();
  const SOCKET fd = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (fd == INVALID_SOCKET) Fail("socket");
  // Another socket may never take this port over while it is ours.
  BOOL exclusive = TRUE;
  setsockopt(fd, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive),
             sizeof exclusive);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) Fail("bind");
  int length = sizeof address;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) Fail("getsockname");
  // Port zero in the bind let the system choose; the number read back is in network byte order.
  port = ntohs(address.sin_port);
  if (listen && ::listen(fd, 16) != 0) Fail("listen");
  return static_cast<Handle>(fd);
}

Handle Accept(Handle listener) {
  const SOCKET fd = accept(Socket(listener), nullptr, nullptr);
  return fd == INVALID_SOCKET ? kInvalid : static_cast<Handle>(fd);
}

bool Wait(Handle handle, bool forWrite, int milliseconds) {
  const SHORT events = forWrite ? POLLWRNORM : POLLRDNORM;
  WSAPOLLFD entry = {Socket(handle), events, 0};
  const int ready = WSAPoll(&entry, 1, milliseconds);
  // A time-out gives 0 and a failed WSAPoll a negative number, and both count as not ready.
  // Hang-up and error count as ready, so the next call meets them.
  return ready > 0 && (entry.revents & (events | POLLHUP | POLLERR)) != 0;
}

long Receive(Handle handle, char* buffer, std::size_t size) {
  // Winsock takes the length as an int, so size must fit one.
  return recv(Socket(handle), buffer, static_cast<int>(size), 0);
}

long Send(Handle handle, const char* bytes, std::size_t size) {
  return send(Socket(handle), bytes, static_cast<int>(size), 0);
}

bool Interrupted() { return WSAGetLastError() == WSAEINTR; }

void ShutdownWrite(Handle handle) { shutdown(Socket(handle), SD_SEND); }

void Close(Handle handle) { closesocket(Socket(handle)); }

}  // namespace tolvane::testing::sockets
