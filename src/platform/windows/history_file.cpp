// The history file on Windows: appended as the record is (in UTF-8), read
// and replaced whole.
#include <windows.h>

#include <algorithm>
#include <random>
#include <string>

#include "platform/encoding.h"
#include "platform/history_file.h"
#include "platform/windows/names.h"
#include "platform/windows/file_system.h"
#include "platform/windows/record_file.h"

namespace tolvane {
namespace {

// With FILE_FLAG_OPEN_REPARSE_POINT a link at the path is opened itself, not followed to its
// target.
constexpr DWORD kFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;

[[nodiscard]] std::optional<std::wstring> LongWidePath(const Text& path) {
  const auto wide = detail::WideFromText(path);
  if (!wide || wide->empty()) return std::nullopt;
  return detail::LongPath(*wide);
}

// WriteFile counts in a DWORD, so long text goes out in pieces of at most 1 GiB: 2.5 GiB takes
// pieces of 1, 1 and 0.5. A write that succeeds with zero bytes counts as failure, or the loop
// would never end.
[[nodiscard]] bool WriteAll(HANDLE handle, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1U << 30));
    if (!WriteFile(handle, bytes.data() + done, chunk, &written, nullptr) || written == 0)
      return false;
    done += written;
  }
  return true;
}

}  // namespace

std::unique_ptr<RecordFile> WindowsFileSystem::OpenHistory(const Text& path) {
  const auto wide = LongWidePath(path);
  if (!wide) return nullptr;
  return WindowsRecordFile::Open(*wide, true);
}

FileSystem::FileRead WindowsFileSystem::ReadHistory(const Text& path) {
  FileRead read;
  // Refused stands until something better is known: Missing needs a not-found error, Read needs
  // every byte up to the end of the file.
  read.state = FileRead::State::Refused;
  const auto wide = LongWidePath(path);
  if (!wide) return read;
  const HANDLE handle =
      CreateFileW(wide->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, kFlags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
      read.state = FileRead::State::Missing;
    return read;
  }
  std::string bytes;
  bool whole = detail::IsPlainDiskFile(handle);
  while (whole) {
    char chunk[1 << 16];
    DWORD count = 0;
    if (!ReadFile(handle, chunk, sizeof chunk, &count, nullptr)) whole = false;
    // Zero bytes after a successful read mark the end of the file. ReadFile also zeroes the count
    // before it starts, so a failed read leaves here too, with whole already false.
    if (count == 0) break;
    bytes.append(chunk, count);
  }
  CloseHandle(handle);
  if (!whole) return read;
  read.state = FileRead::State::Read;
  read.text = HistoryTextFromUtf8(bytes);
  return read;
}

// The text goes to a new file beside the old one, which then takes its name, so a failure while
// writing leaves the existing history as it was. Without replace, a file already at the path makes
// the move fail and the result is false.
bool WindowsFileSystem::WriteHistory(const Text& path, const Text& text, bool replace) {
  const auto wide = LongWidePath(path);
  const auto bytes = Utf8FromText(text);
  if (!wide || !bytes) return false;
  std::random_device seed;
  const std::wstring temporary = *wide + L".new-" + std::to_wstring(seed());
  const HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    kFlags, nullptr);
  // CREATE_NEW fails when the name is taken; returning here keeps the DeleteFileW below from
  // removing a file this call did not create.
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool written = WriteAll(handle, *bytes) && FlushFileBuffers(handle) != 0;
  // CloseHandle stands first so that it runs even after a failed write. The handle shares nothing,
  // so the move could not succeed while it was open.
  written = CloseHandle(handle) != 0 && written;
  const DWORD move = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (written && MoveFileExW(temporary.c_str(), wide->c_str(), move)) return true;
  DeleteFileW(temporary.c_str());
  return false;
}

}  // namespace tolvane
