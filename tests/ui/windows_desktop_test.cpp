// The Windows desktop's own parts: the record's viewer command and what the
// shell is given for a link. Neither Notepad nor a browser is started here.
#include "platform/qt/qt_desktop.h"
#include "platform/windows/shell.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(WindowsDesktop, ViewerGetsThePathUnquoted) {
  EXPECT_EQ(detail::ViewerCommandLine(L"C:\\Program Files\\jl.txt"),
            L"Notepad C:\\Program Files\\jl.txt");
}

TEST(WindowsDesktop, OnlyWebAddressesReachTheShell) {
  for (const char* address : {"file:///C:/Windows/notepad.exe", "C:\\Windows\\notepad.exe",
                              "javascript:alert(1)", "mailto:a@b.c", "", "http:", "http://"}) {
    EXPECT_EQ(detail::ShellAddress(address), std::nullopt) << address;
  }
  EXPECT_EQ(detail::ShellAddress("HTTPS://example.org/a?b=1"), Text("https://example.org/a?b=1"));
  // Nothing but the address reaches the browser's command line: a quote or
  // a space refuses it, as on Linux, and other characters go encoded.
  EXPECT_EQ(detail::ShellAddress("http://example.org/x y\"--z"), std::nullopt);
  EXPECT_EQ(detail::ShellAddress("http://example.org/\xB1\xA8"), Text("http://example.org/%E6%8A%A5"));
}

}  // namespace
}  // namespace tolvane
