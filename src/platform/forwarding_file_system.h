#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace tolvane {

// Hands every entry on to another sink: the base of sinks that watch an
// enumeration go by. Called on the enumerating thread, as any sink.
class ForwardingSink : public EntrySink {
 public:
  explicit ForwardingSink(EntrySink& next) : next_(next) {}

  [[nodiscard]] bool Reading(std::size_t entriesRead) override {
    return next_.Reading(entriesRead);
  }
  void Expect(std::size_t count) override { next_.Expect(count); }
  void Take(std::string_view name, std::uint32_t attributes) override {
    next_.Take(name, attributes);
  }
  void LeaveOut(std::string_view shownName, std::uint32_t attributes,
                LeftOutReason reason) override {
    next_.LeaveOut(shownName, attributes, reason);
  }

 private:
  EntrySink& next_;
};

// Hands every call on to another file system: the base of those that
// change one thing about it, such as watching a listing as it goes.
// Threads: as FileSystem promises, for every call it passes on; a subclass
// that keeps state of its own guards it, or says that it serves one thread
// (a listing job's watcher, which lives and dies within one listing).
class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& next) : next_(next) {}

  [[nodiscard]] char DirectorySeparator() const override { return next_.DirectorySeparator(); }
  void EnumerateInto(const Text& pathWithPattern, EntrySink& sink) override {
    next_.EnumerateInto(pathWithPattern, sink);
  }
  [[nodiscard]] NameBlock ReadNames(const Text& directory,
                                    const std::stop_token& stop = {}) override {
    return next_.ReadNames(directory, stop);
  }
  [[nodiscard]] std::optional<DirectoryIdentities> ReadIdentities(
      const Text& directory, const NameBlock* wanted) override {
    return next_.ReadIdentities(directory, wanted);
  }
  [[nodiscard]] std::optional<DirectoryIdentities> ReadNumbers(const Text& directory) override {
    return next_.ReadNumbers(directory);
  }
  [[nodiscard]] bool IgnoresCase(const Text& directory) override {
    return next_.IgnoresCase(directory);
  }
  [[nodiscard]] bool EmptiesRenamedFolders(const Text& directory) override {
    return next_.EmptiesRenamedFolders(directory);
  }
  void AppendCaseKey(std::string_view name, std::string& key) const override {
    next_.AppendCaseKey(name, key);
  }
  [[nodiscard]] FolderCheck CheckListableFolder(const Text& path) override {
    return next_.CheckListableFolder(path);
  }
  [[nodiscard]] std::optional<std::uint32_t> Attributes(const Text& path) override {
    return next_.Attributes(path);
  }
  void BeginRenames(const Text& directory) override { next_.BeginRenames(directory); }
  void EndRenames() override { next_.EndRenames(); }
  [[nodiscard]] RenameStatus RenameEntry(const Text& directory, const Text& oldName,
                                         const Text& newName) override {
    return next_.RenameEntry(directory, oldName, newName);
  }
  [[nodiscard]] Text SystemMessage(int systemCode) override {
    return next_.SystemMessage(systemCode);
  }
  [[nodiscard]] EntryLookup LookUp(const Text& directory, const Text& name) override {
    return next_.LookUp(directory, name);
  }
  [[nodiscard]] NameFault CheckName(std::string_view name) override {
    return next_.CheckName(name);
  }
  [[nodiscard]] bool FileExists(const Text& path) override { return next_.FileExists(path); }
  [[nodiscard]] std::unique_ptr<RecordFile> OpenRecord(const Text& path) override {
    return next_.OpenRecord(path);
  }
  [[nodiscard]] Text RecordFilePath() override { return next_.RecordFilePath(); }
  [[nodiscard]] std::unique_ptr<RecordFile> OpenHistory(const Text& path) override {
    return next_.OpenHistory(path);
  }
  [[nodiscard]] FileRead ReadHistory(const Text& path) override { return next_.ReadHistory(path); }
  [[nodiscard]] bool WriteHistory(const Text& path, const Text& text, bool replace) override {
    return next_.WriteHistory(path, text, replace);
  }

 protected:
  [[nodiscard]] FileSystem& Next() { return next_; }

 private:
  FileSystem& next_;
};

}  // namespace tolvane
