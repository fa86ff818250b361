#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "../platform/temporary_directory.h"

namespace tolvane::testing {

// A fresh directory under the test temp folder, removed with everything in
// it when the test ends. Paths and names here are UTF-8, as on disk.
class TempTree {
 public:
  TempTree() {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && root_.empty(); ++attempt) {
      const auto candidate = std::filesystem::temp_directory_path() /
                             ("exec-" + std::to_string(random() % 1000000000U));
      if (std::filesystem::create_directory(candidate)) root_ = candidate;
    }
    if (root_.empty()) ADD_FAILURE() << "cannot make a temporary directory";
  }
  ~TempTree() {
    std::error_code ignored;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(root_, ignored);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  [[nodiscard]] const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every entry below directory, by relative path: a file's content, or
// "<dir>" for a folder. Shows at a glance what a batch did to the disk.
inline std::map<std::string, std::string> TreeOf(const std::filesystem::path& directory) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
    std::string name = Utf8FromPath(entry.path().lexically_relative(directory));
    std::replace(name.begin(), name.end(), '\\', '/');
    tree[name] = entry.is_directory() ? "<dir>" : ReadFile(entry.path());
  }
  return tree;
}

// Every file's content below folder, sorted: when each file holds a name of
// its own, the identities present, each once, wherever they went.
inline std::vector<std::string> ContentsBelow(const std::filesystem::path& folder) {
  std::vector<std::string> contents;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) contents.push_back(ReadFile(entry.path()));
  }
  std::sort(contents.begin(), contents.end());
  return contents;
}

}  // namespace tolvane::testing
