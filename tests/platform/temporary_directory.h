#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

namespace tolvane::testing {

// A path from UTF-8, whatever the system's code page (Windows would read a
// narrow string in its ANSI code page).
inline std::filesystem::path PathFromUtf8(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

// A fresh directory under the system's temporary folder, removed with
// everything in it at the end of the test. Names are UTF-8.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      const auto candidate = std::filesystem::temp_directory_path() /
                             ("tolvane_" + std::to_string(random() % 1000000000U));
      if (std::filesystem::create_directory(candidate)) {
        path_ = Utf8FromPath(candidate);
        return;
      }
    }
    throw std::runtime_error("cannot make a temporary directory");
  }
  ~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(PathFromUtf8(path_), ignored);
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  // The directory without a trailing separator.
  [[nodiscard]] const std::string& Path() const { return path_; }
  // The directory with the system's separator after it, as a chosen
  // directory holds it.
  [[nodiscard]] std::string Slashed() const { return path_ + kSeparator; }
  [[nodiscard]] std::string PathOf(const std::string& name) const {
    return path_ + kSeparator + name;
  }

  void MakeFile(const std::string& name, const std::string& content = "") const {
    if (Exists(name)) throw std::runtime_error(name + " exists already");
    std::ofstream out(PathFromUtf8(PathOf(name)), std::ios::binary);
    out << content;
    if (!out.flush()) throw std::runtime_error("cannot write " + name);
  }
  void MakeDirectory(const std::string& name) const {
    if (!std::filesystem::create_directory(PathFromUtf8(PathOf(name)))) {
      throw std::runtime_error("cannot mkdir " + name);
    }
  }
  void MakeLink(const std::string& target, const std::string& name) const {
    std::filesystem::create_symlink(PathFromUtf8(target), PathFromUtf8(PathOf(name)));
  }
  [[nodiscard]] bool Exists(const std::string& name) const {
    std::error_code error;
    return std::filesystem::symlink_status(PathFromUtf8(PathOf(name)), error).type() !=
           std::filesystem::file_type::not_found;
  }
  [[nodiscard]] std::string Read(const std::string& name) const {
    std::ifstream in(PathFromUtf8(PathOf(name)), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  static constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);
  std::string path_;
};

}  // namespace tolvane::testing
