#pragma once

// A FAT image mounted through FUSE (Debian's fusefat) on an empty folder:
// a file system that refuses RENAME_NOREPLACE and hard links, ignores
// letter case, numbers each spelling of a name apart and keeps no birth
// time, as USB sticks mounted by a desktop's FUSE helpers do. Linux only.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace tolvane::testing {

class FatMount {
 public:
  // Makes an image beside mountPoint (an empty folder), formats it and
  // mounts it there. Mounted() tells whether it worked; Why() why not
  // (no /dev/fuse, a tool missing, a mount refused), for a skip message.
  explicit FatMount(std::string mountPoint)
      : mountPoint_(std::move(mountPoint)), image_(mountPoint_ + ".img") {
    if (access("/dev/fuse", R_OK | W_OK) != 0) {
      why_ = "no /dev/fuse to use here";
      return;
    }
    for (const char* tool : {"mkfs.fat", "fusefat", "fusermount"}) {
      if (Run({"sh", "-c", std::string("command -v ") + tool + " >/dev/null"}) != 0) {
        why_ = std::string(tool) + " is missing (Debian: dosfstools, fusefat, fuse)";
        return;
      }
    }
    if (Run({"truncate", "-s", "16M", image_}) != 0 ||
        Run({"mkfs.fat", "-F", "16", image_}, true) != 0) {
      why_ = "cannot make a FAT image";
      return;
    }
    if (Run({"fusefat", "-o", "rw+", image_, mountPoint_}, true) != 0) {
      why_ = "fusefat cannot mount here";
      return;
    }
    mounted_ = true;
  }
  ~FatMount() {
    if (mounted_ && Run({"fusermount", "-u", mountPoint_}, true) != 0) {
      Run({"fusermount", "-u", "-z", mountPoint_}, true);
    }
    std::error_code ignored;
    std::filesystem::remove(image_, ignored);
  }
  FatMount(const FatMount&) = delete;
  FatMount& operator=(const FatMount&) = delete;

  [[nodiscard]] bool Mounted() const { return mounted_; }
  [[nodiscard]] const std::string& Why() const { return why_; }

 private:
  // Runs a program found on PATH with arguments, no shell between; its exit code.
  static int Run(const std::vector<std::string>& arguments, bool quiet = false) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t child = 0;
    const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

  std::string mountPoint_;
  std::string image_;
  std::string why_;
  bool mounted_ = false;
};

}  // namespace tolvane::testing
