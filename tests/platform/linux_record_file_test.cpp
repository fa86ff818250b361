#include "platform/linux/record_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/system.h"
#include "support/child_process.h"
#include "temporary_directory.h"

namespace tolvane {
namespace {

using testing::TemporaryDirectory;

class LinuxRecordFileTest : public ::testing::Test {
 protected:
  [[nodiscard]] std::string Path() const { return directory.PathOf("jl.txt"); }

  TemporaryDirectory directory;
};

TEST_F(LinuxRecordFileTest, AppendsInUtf8AfterWhatIsThere) {
  directory.MakeFile("jl.txt", "old\r\n");
  auto record = LinuxRecordFile::Open(Path());
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->Append("\xD6\xD0\r\n"));  // 中
  // Each piece is in the file as soon as Append returns.
  EXPECT_EQ(directory.Read("jl.txt"), "old\r\n中\r\n");
  EXPECT_TRUE(record->Append("b\r\n"));
  EXPECT_TRUE(record->Close());
  EXPECT_EQ(directory.Read("jl.txt"), "old\r\n中\r\nb\r\n");
}

TEST_F(LinuxRecordFileTest, MissingFileIsMadeByTheFirstAppendOnly) {
  auto unused = LinuxRecordFile::Open(Path());
  ASSERT_NE(unused, nullptr);
  EXPECT_TRUE(unused->Close());
  EXPECT_FALSE(directory.Exists("jl.txt"));

  auto record = LinuxRecordFile::Open(Path());
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->Append("x"));
  EXPECT_TRUE(record->Close());
  EXPECT_EQ(directory.Read("jl.txt"), "x");
}

TEST_F(LinuxRecordFileTest, MissingFolderFailsAtTheFirstAppend) {
  auto record = LinuxRecordFile::Open(directory.PathOf("missing/jl.txt"));
  ASSERT_NE(record, nullptr);
  EXPECT_FALSE(record->Append("x"));
  EXPECT_FALSE(record->Close());
  EXPECT_FALSE(directory.Exists("missing"));
}

// What stands at the record's path instead of a plain file; each is refused
// at once, without blocking, and nothing is written anywhere.
struct NotAPlainFile {
  const char* label;
  std::function<void(const TemporaryDirectory&)> plant;
};

class RefusedRecordTest : public LinuxRecordFileTest,
                          public ::testing::WithParamInterface<NotAPlainFile> {};

TEST_P(RefusedRecordTest, IsNotOpened) {
  directory.MakeFile("other.txt", "theirs");
  GetParam().plant(directory);
  EXPECT_EQ(LinuxRecordFile::Open(Path()), nullptr);
  EXPECT_EQ(directory.Read("other.txt"), "theirs");
  EXPECT_FALSE(directory.Exists("missing.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedRecordTest,
    ::testing::Values(
        NotAPlainFile{"LinkToAnotherFile",
                      [](const TemporaryDirectory& d) { d.MakeLink("other.txt", "jl.txt"); }},
        NotAPlainFile{"DanglingLink",
                      [](const TemporaryDirectory& d) { d.MakeLink("missing.txt", "jl.txt"); }},
        NotAPlainFile{"LinkToADevice",
                      [](const TemporaryDirectory& d) { d.MakeLink("/dev/null", "jl.txt"); }},
        NotAPlainFile{"Fifo",
                      [](const TemporaryDirectory& d) {
                        ASSERT_EQ(mkfifo(d.PathOf("jl.txt").c_str(), 0644), 0);
                      }},
        NotAPlainFile{"Folder", [](const TemporaryDirectory& d) { d.MakeDirectory("jl.txt"); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(LinuxRecordFileTest, RefusesAFifoThatHasAReaderAndWritesNothingIntoIt) {
  ASSERT_EQ(mkfifo(Path().c_str(), 0644), 0);
  const int reader = open(Path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(LinuxRecordFile::Open(Path()), nullptr);
  char byte = 0;
  EXPECT_LE(read(reader, &byte, 1), 0);
  close(reader);
}

TEST_F(LinuxRecordFileTest, RefusesADevice) {
  EXPECT_EQ(LinuxRecordFile::Open("/dev/null"), nullptr);
}

// Between Open and the first Append (the batch's first success) someone may
// put something at the missing file's path.
TEST_F(LinuxRecordFileTest, WhatAppearsAfterOpeningIsCheckedAgain) {
  auto linked = LinuxRecordFile::Open(Path());
  ASSERT_NE(linked, nullptr);
  directory.MakeLink("missing.txt", "jl.txt");
  EXPECT_FALSE(linked->Append("x"));
  EXPECT_FALSE(linked->Close());
  EXPECT_FALSE(directory.Exists("missing.txt"));
  ASSERT_EQ(unlink(Path().c_str()), 0);

  auto plain = LinuxRecordFile::Open(Path());
  ASSERT_NE(plain, nullptr);
  directory.MakeFile("jl.txt", "theirs\r\n");
  EXPECT_TRUE(plain->Append("x"));
  EXPECT_TRUE(plain->Close());
  EXPECT_EQ(directory.Read("jl.txt"), "theirs\r\nx");
}

TEST_F(LinuxRecordFileTest, BytesThatDoNotConvertStopTheRecord) {
  directory.MakeFile("jl.txt", "old");
  auto record = LinuxRecordFile::Open(Path());
  ASSERT_NE(record, nullptr);
  EXPECT_FALSE(record->Append("y\x94\x39"));  // a cut four-byte character
  EXPECT_FALSE(record->Append("z"));
  EXPECT_FALSE(record->Close());
  EXPECT_EQ(directory.Read("jl.txt"), "old");
}

// A real short write: a file size limit, in a child set up as the program's
// start-up does (so the limit stays there), where the write returns what it
// managed and then EFBIG instead of a signal ending the process.
TEST_F(LinuxRecordFileTest, ShortWriteIsCutBackToTheLastWholePiece) {
  directory.MakeFile("jl.txt", "old\r\n");
  EXPECT_EQ(testing::RunInChild([&] {
              PrepareProcess();
              // Room for "old\r\n", "abc\r\n" and three bytes more.
              const rlimit limit{5 + 5 + 3, RLIM_INFINITY};
              ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
              auto record = LinuxRecordFile::Open(Path());
              ASSERT_NE(record, nullptr);
              EXPECT_TRUE(record->Append("abc\r\n"));
              EXPECT_FALSE(record->Append("defg\r\n"));
              // Nothing more after a failure, even what would fit.
              EXPECT_FALSE(record->Append("h"));
              EXPECT_FALSE(record->Close());
            }),
            0);
  EXPECT_EQ(directory.Read("jl.txt"), "old\r\nabc\r\n");
}

}  // namespace
}  // namespace tolvane
