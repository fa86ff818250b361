#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"

namespace tolvane {

// The record file on Windows: the record Text's bytes as they are (GB18030,
// which is code page 936 for every character that has one there), appended
// through a handle opened with FILE_APPEND_DATA, reparse points not
// followed, and used only when it is a plain file on a disk. A write that
// falls short is cut back; FlushFileBuffers on Close.
class WindowsRecordFile final : public RecordFile {
 public:
  // The record file at path (long form), or nothing when it is a link, a
  // folder, a device or a pipe, or cannot be opened. A missing file is
  // created (CREATE_NEW, never through a link) by the first Append.
  // With utf8, the Text appended is written as UTF-8 (the history).
  [[nodiscard]] static std::unique_ptr<WindowsRecordFile> Open(const std::wstring& path,
                                                               bool utf8 = false);

  ~WindowsRecordFile() override;
  WindowsRecordFile(const WindowsRecordFile&) = delete;
  WindowsRecordFile& operator=(const WindowsRecordFile&) = delete;

  [[nodiscard]] bool Append(const Text& text) override;
  [[nodiscard]] bool Close() override;

 private:
  WindowsRecordFile(std::wstring path, void* handle, bool utf8)
      : path_(std::move(path)), handle_(handle), utf8_(utf8) {}

  [[nodiscard]] bool Create();
  [[nodiscard]] bool WriteWhole(const std::string& bytes);

  std::wstring path_;
  void* handle_;          // INVALID_HANDLE_VALUE until a missing file is created
  bool utf8_;
  std::string converted_;  // an Append's UTF-8, kept for its room
  bool failed_ = false;    // an Append failed: nothing more is written
  bool written_ = false;  // a write was made, so Close flushes
};

namespace detail {

// Whether an open handle is a plain file on a disk: not a folder, a link
// (reparse point), a device or a pipe. Shared with the history file.
[[nodiscard]] bool IsPlainDiskFile(void* handle);

}  // namespace detail

}  // namespace tolvane
