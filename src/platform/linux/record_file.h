#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"

namespace tolvane {

// The record file on Linux: UTF-8, opened with O_APPEND | O_NOFOLLOW |
// O_NONBLOCK and used only when fstat says it is a regular file. One write
// per Append, cut back with ftruncate when it falls short; fsync on Close.
class LinuxRecordFile final : public RecordFile {
 public:
  // The record file at pathUtf8, or nothing when it is a link, a FIFO, a
  // device or a folder, or cannot be opened. A missing file is created
  // (O_CREAT | O_EXCL, never through a link) by the first Append.
  // Open("/d/jl.txt") != nullptr for a regular or a missing /d/jl.txt
  [[nodiscard]] static std::unique_ptr<LinuxRecordFile> Open(const std::string& pathUtf8);

  ~LinuxRecordFile() override;
  LinuxRecordFile(const LinuxRecordFile&) = delete;
  LinuxRecordFile& operator=(const LinuxRecordFile&) = delete;

  [[nodiscard]] bool Append(const Text& text) override;
  [[nodiscard]] bool Close() override;

 private:
  LinuxRecordFile(std::string pathUtf8, int fd) : pathUtf8_(std::move(pathUtf8)), fd_(fd) {}

  // Opens the file that is missing so far; false when it cannot be made.
  [[nodiscard]] bool Create();
  // Writes all of bytes; false (and the file cut back) when it falls short.
  [[nodiscard]] bool WriteWhole(const std::string& bytes);

  std::string pathUtf8_;
  std::string line_;      // the line being written, kept for its room
  int fd_;                // -1 until a missing file is created
  bool failed_ = false;   // an Append failed: nothing more is written
  bool written_ = false;  // a write was made, so Close flushes
};

}  // namespace tolvane
