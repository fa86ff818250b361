#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace tolvane::testing {

// A fresh directory under the system's temporary folder, removed with
// everything in it at the end of the test. Names are UTF-8, as on disk.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvane_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  // The directory without a trailing "/".
  [[nodiscard]] const std::string& Path() const { return path_; }
  // The directory with a trailing "/", as a chosen directory holds it.
  [[nodiscard]] std::string Slashed() const { return path_ + "/"; }
  [[nodiscard]] std::string PathOf(const std::string& name) const { return path_ + "/" + name; }

  void MakeFile(const std::string& name, const std::string& content = "") const {
    const int fd = open(PathOf(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + name);
    const bool ok =
        write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    close(fd);
    if (!ok) throw std::runtime_error("cannot write " + name);
  }
  void MakeDirectory(const std::string& name) const {
    if (mkdir(PathOf(name).c_str(), 0755) != 0) throw std::runtime_error("cannot mkdir " + name);
  }
  void MakeLink(const std::string& target, const std::string& name) const {
    if (symlink(target.c_str(), PathOf(name).c_str()) != 0) {
      throw std::runtime_error("cannot link " + name);
    }
  }
  [[nodiscard]] bool Exists(const std::string& name) const {
    struct stat status {};
    return lstat(PathOf(name).c_str(), &status) == 0;
  }
  [[nodiscard]] std::string Read(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::string path_;
};

}  // namespace tolvane::testing
