// The program's start on Windows: a folder from the command line becomes
// the full path a Windows user reads.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/program.h"

namespace tolvane {
namespace {

// full is compared as it stands, so it keeps the trailing backslash of a bare drive and stays
// empty for an empty argument.
struct FolderCase {
  const char* argument;
  const char* full;
};

class FullFolderPathTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FullFolderPathTest, IsAbsoluteInBackslashes) {
  EXPECT_EQ(FullFolderPath(GetParam().argument), GetParam().full);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FullFolderPathTest,
    ::testing::Values(FolderCase{"C:/a/./b", "C:\\a\\b"}, FolderCase{"C:/", "C:\\"},
                      FolderCase{"D:\\", "D:\\"}, FolderCase{"D:\\x\\..\\y", "D:\\y"},
                      FolderCase{"C:/照片/报告 2024", "C:\\照片\\报告 2024"},
                      FolderCase{"\\\\server\\share\\x", "\\\\server\\share\\x"},
                      FolderCase{"", ""}));

TEST(FullFolderPath, TakesARelativeFolderFromTheCurrentDirectory) {
  wchar_t current[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, current), 0u);
  // The current directory belongs to the whole process. The old one is read before the move, and
  // the checks after it use EXPECT, so a failed one still reaches the call that moves back.
  ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\"));
  EXPECT_EQ(FullFolderPath("users"), "C:\\users");
  EXPECT_EQ(FullFolderPath("."), "C:\\");
  SetCurrentDirectoryW(current);
}

}  // namespace
}  // namespace tolvane
