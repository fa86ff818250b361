#include "platform/windows/record_file.h"

#include <windows.h>

#include <algorithm>

#include "platform/encoding.h"
#include "platform/windows/names.h"

namespace tolvane {
namespace {

// Appending only; the attributes are read to tell a plain file from others.
constexpr DWORD kAccess = FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
constexpr DWORD kFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;

// The file opened with disposition, or INVALID_HANDLE_VALUE (last error
// set) when it cannot be opened or is not a plain file on a disk.
[[nodiscard]] HANDLE OpenPlain(const std::wstring& path, DWORD disposition) {
  const HANDLE handle =
      CreateFileW(path.c_str(), kAccess, FILE_SHARE_READ, nullptr, disposition, kFlags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return handle;
  if (!detail::IsPlainDiskFile(handle)) {
    CloseHandle(handle);
    SetLastError(ERROR_INVALID_FUNCTION);
    return INVALID_HANDLE_VALUE;
  }
  return handle;
}

// Cuts the file back to size through a handle of its own: the record's
// handle may only append.
void CutBack(const std::wstring& path, LARGE_INTEGER size) {
  const HANDLE handle = CreateFileW(path.c_str(), FILE_WRITE_DATA, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, kFlags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile = size;
  SetFileInformationByHandle(handle, FileEndOfFileInfo, &end, sizeof end);
  CloseHandle(handle);
}

}  // namespace

bool detail::IsPlainDiskFile(void* handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  return GetFileType(handle) == FILE_TYPE_DISK &&
         GetFileInformationByHandle(handle, &information) &&
         (information.dwFileAttributes &
          (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0;
}

std::unique_ptr<WindowsRecordFile> WindowsRecordFile::Open(const std::wstring& path, bool utf8) {
  const HANDLE handle = OpenPlain(path, OPEN_EXISTING);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return nullptr;
  }
  return std::unique_ptr<WindowsRecordFile>(new WindowsRecordFile(path, handle, utf8));
}

WindowsRecordFile::~WindowsRecordFile() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
}

bool WindowsRecordFile::Create() {
  // CREATE_NEW fails on any entry of that name, a link planted since Open
  // too; a plain file that appeared meanwhile is opened as at Open.
  handle_ = OpenPlain(path_, CREATE_NEW);
  if (handle_ == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) {
    handle_ = OpenPlain(path_, OPEN_EXISTING);
  }
  return handle_ != INVALID_HANDLE_VALUE;
}

bool WindowsRecordFile::WriteWhole(const std::string& bytes) {
  LARGE_INTEGER before{};
  if (!GetFileSizeEx(handle_, &before)) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1U << 30));
    if (!WriteFile(handle_, bytes.data() + done, chunk, &written, nullptr) || written == 0) break;
    done += written;
  }
  if (done == bytes.size()) return true;
  if (done > 0) CutBack(path_, before);  // the file ends with its last whole line again
  return false;
}

bool WindowsRecordFile::Append(const Text& text) {
  if (failed_) return false;
  // The bytes go out as they are, but only when they are whole characters.
  if (!detail::WideFromText(text) || (handle_ == INVALID_HANDLE_VALUE && !Create())) {
    failed_ = true;
    return false;
  }
  written_ = true;
  if (utf8_) {
    converted_.clear();
    failed_ = !AppendUtf8FromText(text, converted_) || !WriteWhole(converted_);
  } else {
    failed_ = !WriteWhole(text);
  }
  return !failed_;
}

bool WindowsRecordFile::Close() {
  if (handle_ == INVALID_HANDLE_VALUE) return !failed_;
  bool closed = !written_ || FlushFileBuffers(handle_) != 0;
  closed = CloseHandle(handle_) != 0 && closed;
  handle_ = INVALID_HANDLE_VALUE;
  return closed && !failed_;
}

}  // namespace tolvane
