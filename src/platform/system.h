#pragma once

// The machine's own parts behind the seam, for whichever system this build
// is for: the program and the tests of the real thing make them here, and
// nothing outside src/platform names a platform.
#include <memory>
#include <optional>

#include "platform/file_system.h"
#include "platform/http.h"
#include "platform/network_view.h"

namespace tolvane {

// Sets up the process before anything else runs: on Linux a write past a
// file size limit then fails with EFBIG, like any short write, instead of
// ending the program mid-batch with SIGXFSZ, and every thread allocates
// from one heap, so that the pages a job's thread frees go back to the
// system. Called once from main, by the benchmarks, and by tests that run
// the real record file under a limit.
void PrepareProcess();

// Gives the heap's free pages back to the system, after work that freed a
// list's worth of blocks (a listing replaced, a batch done or taken back):
// the holes a freed list leaves inside the heap and the worker threads'
// heaps above all, which keep them otherwise. Nothing where the system's
// heap does this on its own.
void GiveBackFreeMemory();

// The file system; recordDirectory, when given, holds the record file
// instead of the program's directory (tests).
[[nodiscard]] std::unique_ptr<FileSystem> MakeFileSystem(
    std::optional<Text> recordDirectory = std::nullopt);

// The HTTP client; connectionTestUrl is the page IsInternetConnected
// fetches, "" meaning no connection, after asking systemSaysOffline.
[[nodiscard]] std::unique_ptr<HttpClient> MakeHttpClient(
    Text connectionTestUrl, HttpLimits limits = {},
    OfflineView systemSaysOffline = &SystemSaysOffline);

// The public page the program was built with for the connection test.
[[nodiscard]] Text ConfiguredConnectionTestUrl();

// The directory that holds the running program, without a trailing
// separator; "" if unknown.
[[nodiscard]] Text ProgramDirectory();

}  // namespace tolvane
