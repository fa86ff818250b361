/*
 * Runs ParseCommandLine over a table of argument lists and compares the action, the folder and
 * whether a misuse text came back. Each row becomes its own named test, and all rows share the
 * current directory /home/user, so relative folders resolve against one known base. A separate
 * test holds the wording of the version, help and misuse texts.
 */
#include "ui/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tolvane {
namespace {

using Action = CommandLine::Action;

struct Case {
  // Ends up in the test's name, so it must be unique among the rows and hold only ASCII letters,
  // digits and underscores.
  const char* name;
  std::vector<std::string_view> arguments;
  Action action;
  // nullopt wherever no folder is to be opened, even if one was given, as in {"/d", "--help"}. An
  // empty string is a different value: the empty argument yields it.
  std::optional<std::string> folder;
};

class ParseCommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(ParseCommandLineTest, ReadsTheArguments) {
  const Case& c = GetParam();
  const CommandLine command = ParseCommandLine(c.arguments, "/home/user");
  EXPECT_EQ(command.action, c.action);
  EXPECT_EQ(command.folder, c.folder);
  // Checks both directions: a misuse must carry a text, and the other actions must leave it empty.
  EXPECT_EQ(command.misuse.empty(), c.action != Action::Misuse);
}

// Order matters in some rows: {"-x", "--help"} is a misuse because the unknown option comes first,
// while "--help" after "--" is a folder name and becomes /home/user/--help.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandLineTest,
    ::testing::Values(
        Case{"Nothing", {}, Action::Run, std::nullopt},
        Case{"AbsoluteFolder", {"/data/photos"}, Action::Run, "/data/photos"},
        Case{"RelativeFolder", {"photos"}, Action::Run, "/home/user/photos"},
        Case{"DotIsTheCurrentDirectory", {"."}, Action::Run, "/home/user"},
        Case{"DotsAndSlashesDropped", {"a/.//b/./"}, Action::Run, "/home/user/a/b"},
        Case{"DotDotKeptForTheSystem", {"../x"}, Action::Run, "/home/user/../x"},
        Case{"Root", {"//"}, Action::Run, "/"},
        Case{"ChineseName", {"照片 2026"}, Action::Run, "/home/user/照片 2026"},
        Case{"EmptyNamesNoFolder", {""}, Action::Run, ""},
        Case{"LoneDashIsAName", {"-"}, Action::Run, "/home/user/-"},
        Case{"DashDashEndsOptions", {"--", "--help"}, Action::Run, "/home/user/--help"},
        Case{"Help", {"--help"}, Action::Help, std::nullopt},
        Case{"HelpAfterAFolder", {"/d", "--help"}, Action::Help, std::nullopt},
        Case{"Version", {"--version"}, Action::Version, std::nullopt},
        Case{"UnknownLongOption", {"--verbose"}, Action::Misuse, std::nullopt},
        Case{"QtsOwnOptionIsUnknown", {"-platform", "xcb"}, Action::Misuse, std::nullopt},
        Case{"ShortHelp", {"-h"}, Action::Help, std::nullopt},
        Case{"ShortVersion", {"-V"}, Action::Version, std::nullopt},
        Case{"LowerCaseVIsUnknown", {"-v"}, Action::Misuse, std::nullopt},
        Case{"UnknownBeforeHelp", {"-x", "--help"}, Action::Misuse, std::nullopt},
        Case{"TwoFolders", {"/a", "/b"}, Action::Misuse, std::nullopt}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CommandLineTextTest, UsageLeadsTheHelpAndFollowsTheMisuse) {
  EXPECT_EQ(VersionText(), "Tolvane 1.0\n");
  const std::string usage = "用法：tolvane [-h|--help] [-V|--version] [[--] 文件夹]\n";
  // Searching backwards from position 0 can match only there, so 0 means the help starts with the
  // usage.
  EXPECT_EQ(HelpText().rfind(usage, 0), 0U);
  EXPECT_EQ(MisuseText("未知选项：-x"),
            "tolvane: 未知选项：-x\n" + usage + "运行 tolvane --help 查看说明。\n");
}

}  // namespace
}  // namespace tolvane
