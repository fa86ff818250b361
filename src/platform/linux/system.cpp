#include "platform/system.h"

#include <malloc.h>
#include <signal.h>

#include "platform/linux/curl_http_client.h"
#include "platform/linux/linux_file_system.h"

namespace tolvane {
namespace {
// A list's worth of rows or names (100,000 rows take some 10 MB) is mapped
// apart; the smaller blocks of a pass or a batch, which come and go many
// times over, stay in the heap, whose pages they reuse without faulting
// fresh ones in.
constexpr int kMappedBlockBytes = 4 * 1024 * 1024;
}  // namespace

void PrepareProcess() {
  // The record file cuts a short write back to its last whole line and
  // reports it; the signal would kill the batch before it could.
  signal(SIGXFSZ, SIG_IGN);
  // A list's big blocks (rows, sort buffers) come and go whole with every
  // listing and batch. Mapped apart, each goes back to the system when
  // freed; glibc would otherwise raise this threshold after the first such
  // block is freed and carve the next ones out of the heap, where the
  // holes they leave keep the process's memory growing. Setting it also
  // fixes the trim threshold at its default.
  mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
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
