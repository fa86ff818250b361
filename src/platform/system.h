#pragma once

// The machine's own parts behind the seam, for whichever system this build
// is for: the program and the tests of the real thing make them here, and
// nothing outside src/platform names a platform.
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>

#include "platform/file_system.h"
#include "platform/http.h"

namespace tolvane {

// Bounds on every request of an HTTP client.
struct HttpLimits {
  std::chrono::milliseconds connectTimeout{3000};
  std::chrono::milliseconds requestTimeout{5000};  // the whole request
  std::size_t bodyLimit = std::size_t{1} << 20;    // bytes kept of a body
};

// The file system; recordDirectory, when given, holds the record file
// instead of the program's directory (tests).
[[nodiscard]] std::unique_ptr<FileSystem> MakeFileSystem(
    std::optional<Text> recordDirectory = std::nullopt);

// The HTTP client; connectionTestUrl is the page IsInternetConnected
// fetches, "" meaning no connection.
[[nodiscard]] std::unique_ptr<HttpClient> MakeHttpClient(Text connectionTestUrl,
                                                         HttpLimits limits = {});

// The public page the program was built with for the connection test.
[[nodiscard]] Text ConfiguredConnectionTestUrl();

// The directory that holds the running program, without a trailing
// separator; "" if unknown.
[[nodiscard]] Text ProgramDirectory();

}  // namespace tolvane
