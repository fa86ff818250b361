/*
 * Runs ViewRecords against a file system rooted in a temporary tree and a fake desktop that logs
 * what it is asked to show. Three outcomes are covered: the record file opens, no viewer can show
 * it, or the file is absent. Each test prepares the tree and the desktop, makes the call, then
 * reads the desktop's logs. Expected texts are spelled as bytes, so they do not depend on the
 * encoding of the source.
 */
#include "exec/view_records.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/system.h"
#include "support/fake_desktop.h"
#include "temp_tree.h"

namespace tolvane {
namespace {

using testing::FakeDesktop;

class ViewRecordsTest : public ::testing::Test {
 protected:
  // Declaration order matters: the root must exist before the file system is made from it, and the
  // file system before the reference to it.
  testing::TempTree tree_;
  std::unique_ptr<FileSystem> fileSystemOwner_ =
      MakeFileSystem(testing::Utf8FromPath(tree_.Root()));
  FileSystem& fileSystem_ = *fileSystemOwner_;
  FakeDesktop desktop_;
};

TEST_F(ViewRecordsTest, OpensAnExistingRecordFile) {
  testing::WriteFile(fileSystem_.RecordFilePath(), "\r\n");

  ViewRecords(fileSystem_, desktop_);

  EXPECT_EQ(desktop_.openedTextFiles, std::vector<Text>{fileSystem_.RecordFilePath()});
  EXPECT_TRUE(desktop_.messageBoxes.empty());
}

TEST_F(ViewRecordsTest, NamesTheFileWhenNoViewerCanShowIt) {
  testing::WriteFile(fileSystem_.RecordFilePath(), "\r\n");
  // No viewer at all, or an opener that starts and then gives up.
  for (const bool installed : {false, true}) {
    desktop_.viewerInstalled = installed;
    desktop_.viewerFails = installed;
    // Without this the second pass would still hold the first pass's box and the count of one
    // would fail.
    desktop_.messageBoxes.clear();

    ViewRecords(fileSystem_, desktop_);

    ASSERT_EQ(desktop_.messageBoxes.size(), 1U);
    // 没有可以显示记录文件的程序。记录文件在：\r\n, then the path
    EXPECT_EQ(desktop_.messageBoxes[0].text,
              "\xC3\xBB\xD3\xD0\xBF\xC9\xD2\xD4\xCF\xD4\xCA\xBE\xBC\xC7\xC2\xBC\xCE\xC4\xBC\xFE\xB5"
              "\xC4\xB3\xCC\xD0\xF2\xA1\xA3\xBC\xC7\xC2\xBC\xCE\xC4\xBC\xFE\xD4\xDA\xA3\xBA\r\n" +
                  fileSystem_.RecordFilePath());
    EXPECT_EQ(desktop_.messageBoxes[0].flags, kMessageInformation);
    EXPECT_EQ(desktop_.messageBoxes[0].title, "\xB2\xE9\xBF\xB4\xBC\xC7\xC2\xBC");  // 查看记录
  }
}

TEST_F(ViewRecordsTest, SaysSoWhenThereIsNoRecordYet) {
  ViewRecords(fileSystem_, desktop_);

  EXPECT_TRUE(desktop_.openedTextFiles.empty());
  // ASSERT stops the test here, since indexing an empty list below would be undefined.
  ASSERT_EQ(desktop_.messageBoxes.size(), 1U);
  // 找不到记录文件，可能记录文件名被修改或是\r\n还没有修改造成还没记录
  EXPECT_EQ(desktop_.messageBoxes[0].text,
            "\xD5\xD2\xB2\xBB\xB5\xBD\xBC\xC7\xC2\xBC\xCE\xC4\xBC\xFE\xA3\xAC\xBF\xC9\xC4\xDC\xBC"
            "\xC7\xC2\xBC\xCE\xC4\xBC\xFE\xC3\xFB\xB1\xBB\xD0\xDE\xB8\xC4\xBB\xF2\xCA\xC7\r\n"
            "\xBB\xB9\xC3\xBB\xD3\xD0\xD0\xDE\xB8\xC4\xD4\xEC\xB3\xC9\xBB\xB9\xC3\xBB\xBC\xC7\xC2"
            "\xBC");
  EXPECT_EQ(desktop_.messageBoxes[0].flags, kMessageError);
  EXPECT_EQ(desktop_.messageBoxes[0].title, "\xB4\xED\xCE\xF3");  // 错误
}

}  // namespace
}  // namespace tolvane
