/*
 * Tests the split of a GB18030 name into base and extension at the last "." that is a character of
 * its own, and the change of extension that keeps the base. The extension includes its dot, so the
 * two parts joined give the name again; without such a dot it is empty. Whether a dot byte counts
 * depends on the bytes before it, so the table varies those.
 */
#include "rules/name_split.h"

#include <gtest/gtest.h>

#include "support/four_byte_text.h"
#include "text/find.h"

namespace tolvane {
namespace {

struct SplitCase {
  const char* name;
  const char* base;
  const char* extension;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << testing::PrintToString(c.name); }

class NameSplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(NameSplitTest, SplitsAtLastDotOnCharacterBoundary) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(BaseNameOf(c.name), c.base);
  EXPECT_EQ(ExtensionOf(c.name), c.extension);
  EXPECT_EQ(BaseNameOf(c.name) + ExtensionOf(c.name), c.name);
  // The same split as FindTextLast(name, ".", false).
  const int dot = FindTextLast(c.name, ".", false);
  // FindTextLast counts from 1 and returns -1 for a miss, while ExtensionStart counts from 0 and
  // gives the size of the name instead. In a.b.c the dot is found at 4 and the extension starts at
  // 3.
  EXPECT_EQ(detail::ExtensionStart(c.name),
            dot == -1 ? std::string_view(c.name).size() : static_cast<std::size_t>(dot - 1));
}

// Pairs are formed from the left: 81 81 2E leaves the dot free, while 81 81 81 2E takes it in as
// the second byte of the second pair. Looking back one byte could not tell the two apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameSplitTest,
    testing::Values(SplitCase{"a.b.c", "a.b", ".c"}, SplitCase{"README", "README", ""},
                    SplitCase{".bashrc", "", ".bashrc"}, SplitCase{"report.", "report", "."},
                    SplitCase{"", "", ""}, SplitCase{"archive.tar.gz", "archive.tar", ".gz"},
                    SplitCase{"\xD6\xD0\xCE\xC4.txt", "\xD6\xD0\xCE\xC4", ".txt"},  // 中文.txt
                    // A "." standing as the second byte of a character is no split point.
                    SplitCase{"a.\x81.", "a", ".\x81."}, SplitCase{"\x81.\x81.", "\x81.\x81.", ""},
                    SplitCase{"a\x81\x81.", "a\x81\x81", "."},
                    SplitCase{"\x81\x81\x81.", "\x81\x81\x81.", ""},
                    SplitCase{"x.\x81\x81\x81.", "x", ".\x81\x81\x81."},
                    SplitCase{"a.b\xD6", "a", ".b\xD6"},
                    // Four-byte characters on either side of the last ".".
                    SplitCase{GB_GRINNING ".txt", GB_GRINNING, ".txt"},
                    SplitCase{"a." GB_GRINNING, "a", "." GB_GRINNING},
                    SplitCase{GB_GRINNING "." GB_GRINNING ".", GB_GRINNING "." GB_GRINNING, "."},
                    // 81 30 | 81 2E: without the digit the "." is a second byte.
                    SplitCase{"a.\x81\x30\x81.", "a", ".\x81\x30\x81."},
                    SplitCase{"\x81\x30\x81\x30.", "\x81\x30\x81\x30", "."},
                    SplitCase{"\x81\x30\x81\x81.", "\x81\x30\x81\x81", "."}));

struct ChangeCase {
  const char* name;
  const char* newExtension;
  const char* expected;
};

class ChangeExtensionTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeExtensionTest, KeepsBaseNameAndSetsExtension) {
  EXPECT_EQ(ChangeExtension(GetParam().name, GetParam().newExtension), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeExtensionTest,
    testing::Values(ChangeCase{"report.txt", "md", "report.md"},
                    ChangeCase{"report.txt", ".md", "report.md"},
                    ChangeCase{"archive.tar.gz", "zip", "archive.tar.zip"},
                    ChangeCase{"README", "txt", "README.txt"}, ChangeCase{".bashrc", "bak", ".bak"},
                    ChangeCase{"report.txt", "", "report."},
                    ChangeCase{"report.txt", "..md", "report..md"},
                    ChangeCase{"\xD6\xD0.txt", "\xCE\xC4", "\xD6\xD0.\xCE\xC4"}));  // 中.文

}  // namespace
}  // namespace tolvane
