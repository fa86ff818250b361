/*
 * Hands command-line arguments, folder paths and printed text through as unchanged bytes, with no
 * conversion.
 */
#include "platform/program.h"

#include <filesystem>
#include <system_error>

namespace tolvane {

std::vector<std::string> ProgramArguments(int argc, char* argv[]) {
  // Skips the program name, so argc must be at least 1.
  return std::vector<std::string>(argv + 1, argv + argc);
}

std::string RelativeArgumentBase() {
  std::error_code error;
  // On failure the path is empty and nothing is thrown.
  return std::filesystem::current_path(error).string();
}

std::string FullFolderPath(const std::string& folder) { return folder; }

void UseParentConsole() {}

void PrintText(std::FILE* stream, std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
  std::fflush(stream);
}

}  // namespace tolvane
