// The rules from a real listing to a real batch: what lands on disk is what a
// user sees. Names on disk are UTF-8; the rules work on their GB18030 Text,
// where emoji and rare ideographs take four bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "../platform/temporary_directory.h"
#include "exec/batch_rename.h"
#include "list/listing.h"
#include "platform/system.h"
#include "rules/delete_rule.h"
#include "rules/insert_rule.h"
#include "rules/replace_rule.h"
#include "support/four_byte_text.h"

namespace tolvane {
namespace {

using testing::TemporaryDirectory;
using Names = std::set<std::string>;

struct OnDiskCase {
  const char* label;
  Names before;  // UTF-8
  std::function<PassOutcome(ListingKind, RenameList&)> pass;
  int succeeded;
  Names after;  // UTF-8
};

void PrintTo(const OnDiskCase& c, std::ostream* out) { *out << c.label; }

class RulesOnDiskTest : public ::testing::TestWithParam<OnDiskCase> {
 protected:
  [[nodiscard]] Names NamesOnDisk() const {
    Names names;
    for (const auto& entry :
         std::filesystem::directory_iterator(testing::PathFromUtf8(work.Path()))) {
      names.insert(testing::Utf8FromPath(entry.path().filename()));
    }
    return names;
  }

  TemporaryDirectory work;
  TemporaryDirectory recordDirectory;
  std::unique_ptr<FileSystem> fileSystem = MakeFileSystem(Text(recordDirectory.Path()));
};

TEST_P(RulesOnDiskTest, RenamesToWholeCharacters) {
  const OnDiskCase& c = GetParam();
  for (const std::string& name : c.before) work.MakeFile(name, name);
  ListingState state;
  RenameList list;
  ASSERT_TRUE(ChooseDirectory(work.Path(), true, false, state, list, *fileSystem));
  ASSERT_EQ(list.RowCount(), static_cast<int>(c.before.size()));
  ASSERT_EQ(c.pass(state.kind, list).status, PassOutcome::Status::Valid);

  const BatchOutcome outcome = BatchRename(state.directory, list, *fileSystem,
                                           [] { return DateTime{2015, 5, 26, 2, 27, 39}; });

  EXPECT_EQ(outcome.succeeded, c.succeeded);
  EXPECT_EQ(NamesOnDisk(), c.after);
}

PassOutcome Insert(const char* text, const char* position, ListingKind kind, RenameList& list) {
  return InsertPreviewPass({true, text, position, false}, kind, list);
}

INSTANTIATE_TEST_SUITE_P(
    FourByte, RulesOnDiskTest,
    ::testing::Values(
        // Inserting 𠀀 at 1 once gave 𠂺ꐓ𠀀 and 🇶꣗😀: four-byte characters cut in half.
        OnDiskCase{"InsertFourByteAfterFirst",
                   {"𠀀𠀀", "😀😀"},
                   [](ListingKind kind, RenameList& list) {
                     return Insert(GB_CJK_20000, "1", kind, list);
                   },
                   2,
                   {"𠀀𠀀𠀀", "😀𠀀😀"}},
        OnDiskCase{"InsertAsciiAfterFirst",
                   {"😀😀.txt", "a😀b"},
                   [](ListingKind kind, RenameList& list) { return Insert("X", "1", kind, list); },
                   2,
                   {"😀X😀.txt", "aX😀b"}},
        OnDiskCase{"DeleteFirst",
                   {"😀a", "😀😀.txt"},
                   [](ListingKind kind, RenameList& list) {
                     return DeletePreviewPass({true, "1", "1", false}, kind, list);
                   },
                   2,
                   {"a", "😀.txt"}},
        OnDiskCase{"DeleteFromEnd",
                   {"a😀", "𠀀😀b"},
                   [](ListingKind kind, RenameList& list) {
                     return DeletePreviewPass({true, "1", "2", true}, kind, list);
                   },
                   2,
                   {"😀", "𠀀b"}},
        // 𠂺ꐓ holds the bytes of 𠀀 only across its boundary: no proposal,
        // so its rename fails and the name stays.
        OnDiskCase{"ReplaceNeverAcrossABoundary",
                   {"𠂺ꐓ.txt", "𠀀𠀀.txt"},
                   [](ListingKind kind, RenameList& list) {
                     return ReplacePreviewPass({true, GB_CJK_20000, "x", true, false},
                                               ReplaceTrigger::FindBox, kind, list);
                   },
                   1,
                   {"𠂺ꐓ.txt", "xx.txt"}}),
    [](const ::testing::TestParamInfo<OnDiskCase>& info) { return info.param.label; });

}  // namespace
}  // namespace tolvane
