#pragma once

// Where the record file lives, one rule for every system: beside the
// program when its folder can be written and is not an installed copy's;
// otherwise in the user's data folder, made when missing; the program's
// folder still when the user's is unknown. Each system tells what
// "installed", "writable" and "made" mean for it (record_location.cpp on
// each side).
namespace tolvane::detail {

// The record's file name, in whichever folder holds it.
inline constexpr char kRecordFileName[] = "jl.txt";

// ChooseRecordFolder("/home/a/bin", false, "/home/a/.local/share/tolvane",
//                    writable, make) == "/home/a/bin" when writable says so
template <typename Path, typename Writable, typename Make>
[[nodiscard]] Path ChooseRecordFolder(const Path& programFolder, bool installed,
                                      const Path& userDataFolder, Writable writable, Make make) {
  // An installed copy keeps its record with the user's data, also when the
  // user (root or an administrator, say) could write into its folder.
  if (!installed && !programFolder.empty() && writable(programFolder)) return programFolder;
  if (userDataFolder.empty()) return programFolder;
  make(userDataFolder);
  return userDataFolder;
}

}  // namespace tolvane::detail
