#include "platform/system.h"

#include <malloc.h>
#include <signal.h>

#include "platform/linux/http_client.h"
#include "platform/linux/file_system.h"

namespace tolvane {

void PrepareProcess() {
  // The record file cuts a short write back to its last whole line and
  // reports it; the signal would kill the batch before it could.
  signal(SIGXFSZ, SIG_IGN);
  // One heap for every thread. A job's thread (a listing, a batch, a read)
  // would get a heap of its own whose freed pages stay resident even after
  // malloc_trim, so the process grew with every job it ran; the few threads
  // allocate in bulk, so sharing one heap's lock costs nothing measurable.
  mallopt(M_ARENA_MAX, 1);
}

void GiveBackFreeMemory() { malloc_trim(0); }

std::unique_ptr<FileSystem> MakeFileSystem(std::optional<Text> recordDirectory) {
  return std::make_unique<LinuxFileSystem>(std::move(recordDirectory));
}

std::unique_ptr<HttpClient> MakeHttpClient(Text connectionTestUrl, HttpLimits limits,
                                           OfflineView systemSaysOffline) {
  return std::make_unique<CurlHttpClient>(std::move(connectionTestUrl), limits,
                                          std::move(systemSaysOffline));
}

Text ConfiguredConnectionTestUrl() { return CurlHttpClient::ConfiguredConnectionTestUrl(); }

Text ProgramDirectory() { return LinuxFileSystem::ProgramDirectory(); }

}  // namespace tolvane
