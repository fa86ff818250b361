#include "platform/system.h"

#include "platform/windows/file_system.h"
#include "platform/windows/http_client.h"

namespace tolvane {

// Windows sends no signal for a write past a limit: the write fails.
void PrepareProcess() {}

// The process heap gives back what it no longer needs by itself.
void GiveBackFreeMemory() {}

std::unique_ptr<FileSystem> MakeFileSystem(std::optional<Text> recordDirectory) {
  return std::make_unique<WindowsFileSystem>(std::move(recordDirectory));
}

std::unique_ptr<HttpClient> MakeHttpClient(Text connectionTestUrl, HttpLimits limits,
                                           OfflineView systemSaysOffline) {
  return std::make_unique<WinHttpClient>(std::move(connectionTestUrl), limits,
                                         std::move(systemSaysOffline));
}

Text ConfiguredConnectionTestUrl() { return TOLVANE_CONNECTION_TEST_URL; }

Text ProgramDirectory() { return WindowsFileSystem::ProgramDirectory(); }

}  // namespace tolvane
