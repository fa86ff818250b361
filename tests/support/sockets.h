#pragma once

// The few socket calls the loopback HTTP server makes, over POSIX sockets
// or Winsock (one implementation file per platform, picked in CMake).
#include <cstddef>
#include <cstdint>

namespace tolvane::testing::sockets {

using Handle = std::intptr_t;
inline constexpr Handle kInvalid = -1;

// A TCP socket bound to 127.0.0.1 on a port the system picks, listening
// when listen is true; throws std::runtime_error on failure.
[[nodiscard]] Handle BindLoopback(std::uint16_t& port, bool listen);

// A connection from a listening socket, or kInvalid.
[[nodiscard]] Handle Accept(Handle listener);

// Waits up to milliseconds until handle can be read (or written when
// forWrite); true when ready, also when the peer hung up or failed.
[[nodiscard]] bool Wait(Handle handle, bool forWrite, int milliseconds);

// As recv and send; a count, 0 at the end, negative on failure.
[[nodiscard]] long Receive(Handle handle, char* buffer, std::size_t size);
[[nodiscard]] long Send(Handle handle, const char* bytes, std::size_t size);

// True when the last failed call was only interrupted and may be retried.
[[nodiscard]] bool Interrupted();

void ShutdownWrite(Handle handle);
void Close(Handle handle);

}  // namespace tolvane::testing::sockets
