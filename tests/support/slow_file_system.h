#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/file_system.h"

namespace tolvane::testing {

// The real file system on a slow medium (a USB stick, a network share): it
// pauses before every rename and before every entry it hands out, and
// passes everything else straight to the file system underneath. The pauses
// may be changed and the counts read from any thread while a batch or a
// listing runs on another.
class SlowFileSystem final : public FileSystem {
 public:
  using Delay = std::chrono::microseconds;

  SlowFileSystem(std::unique_ptr<FileSystem> inner, Delay perRename, Delay perEntry = Delay(0))
      : inner_(std::move(inner)), perRename_(perRename.count()), perEntry_(perEntry.count()) {}

  void SetRenameDelay(Delay delay) { perRename_ = delay.count(); }
  void SetEntryDelay(Delay delay) { perEntry_ = delay.count(); }

  // Renames asked for so far, and entries handed out (enumerated or read as
  // names).
  [[nodiscard]] int Renames() const { return renames_; }
  [[nodiscard]] std::size_t Entries() const { return entries_; }

  [[nodiscard]] char DirectorySeparator() const override { return inner_->DirectorySeparator(); }

  void EnumerateInto(const Text& pathWithPattern, EntrySink& sink) override {
    SlowSink slow(*this, sink);
    inner_->EnumerateInto(pathWithPattern, slow);
  }

  [[nodiscard]] NameBlock ReadNames(const Text& directory) override {
    NameBlock names = inner_->ReadNames(directory);
    for (std::size_t k = 0; k < names.Count(); ++k) PassEntry();
    return names;
  }

  [[nodiscard]] std::optional<std::uint32_t> Attributes(const Text& path) override {
    return inner_->Attributes(path);
  }
  void BeginRenames(const Text& directory) override { inner_->BeginRenames(directory); }
  void EndRenames() override { inner_->EndRenames(); }

  [[nodiscard]] bool RenameEntry(const Text& directory, const Text& oldName,
                                 const Text& newName) override {
    Pause(perRename_);
    ++renames_;
    return inner_->RenameEntry(directory, oldName, newName);
  }

  [[nodiscard]] EntryLookup LookUp(const Text& directory, const Text& name) override {
    return inner_->LookUp(directory, name);
  }
  [[nodiscard]] NameFault CheckName(std::string_view name) override {
    return inner_->CheckName(name);
  }
  [[nodiscard]] bool FileExists(const Text& path) override { return inner_->FileExists(path); }
  [[nodiscard]] std::unique_ptr<RecordFile> OpenRecord(const Text& path) override {
    return inner_->OpenRecord(path);
  }
  [[nodiscard]] Text RecordFilePath() override { return inner_->RecordFilePath(); }

 private:
  // Hands the entries on, each after its pause.
  class SlowSink final : public EntrySink {
   public:
    SlowSink(SlowFileSystem& owner, EntrySink& sink) : owner_(owner), sink_(sink) {}
    void Expect(std::size_t count) override { sink_.Expect(count); }
    void Take(std::string_view name, std::uint32_t attributes) override {
      owner_.PassEntry();
      sink_.Take(name, attributes);
    }
    void LeaveOut(std::string_view shownName, std::uint32_t attributes,
                  LeftOutReason reason) override {
      owner_.PassEntry();
      sink_.LeaveOut(shownName, attributes, reason);
    }

   private:
    SlowFileSystem& owner_;
    EntrySink& sink_;
  };

  static void Pause(const std::atomic<std::int64_t>& microseconds) {
    const std::int64_t delay = microseconds;
    if (delay > 0) std::this_thread::sleep_for(Delay(delay));
  }
  void PassEntry() {
    Pause(perEntry_);
    ++entries_;
  }

  std::unique_ptr<FileSystem> inner_;
  std::atomic<std::int64_t> perRename_;
  std::atomic<std::int64_t> perEntry_;
  std::atomic<int> renames_{0};
  std::atomic<std::size_t> entries_{0};
};

}  // namespace tolvane::testing
