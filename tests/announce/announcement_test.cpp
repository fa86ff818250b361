/*
 * Tests how an announcement fetched over HTTP becomes a link, a version question or the end of the
 * program, and which addresses count as web addresses. The fixture scripts a local server, and
 * AnnouncementCheck runs against it with a real client and a fake desktop. Tests then compare the
 * returned link, the requests the server saw and what the desktop recorded. A reply must be set
 * before the check is called, because the fetch happens inside that call.
 */
#include "announce/announcement.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/system.h"
#include "support/fake_desktop.h"
#include "support/http_server.h"

namespace tolvane {
namespace {

using namespace std::chrono_literals;
using testing::FakeDesktop;
using testing::HttpServer;
using testing::ProgramEnded;
using testing::RefusingPort;

constexpr const char* kConnectionTestPath = "/connection-test";
// 检测到有新版本，是否更新？
const Text kNewVersionQuestion =
    "\xBC\xEC\xB2\xE2\xB5\xBD\xD3\xD0\xD0\xC2\xB0\xE6\xB1\xBE\xA3\xAC\xCA\xC7\xB7\xF1\xB8\xFC\xD0"
    "\xC2\xA3\xBF";
const Text kNewVersionTitle = "\xD1\xAF\xCE\xCA";  // 询问

// A real client against a real server on 127.0.0.1 that plays both the
// public page and the announcement host; only the desktop is a double.
class AnnouncementCheckTest : public ::testing::Test {
 protected:
  // The two requests that come before the announcement get an answer by default, so a test need
  // only script the announcement itself.
  AnnouncementCheckTest() {
    server.SetReply(kConnectionTestPath, {HttpServer::Response("home page")});
    server.SetReply(std::string(kStartNotificationPath), {HttpServer::Response("counted")});
  }

  void Announce(const std::string& body) {
    server.SetReply(std::string(kAnnouncementPath), {HttpServer::Response(body)});
  }

  // No value means the check was not carried out; a link with empty fields means it was, but found
  // nothing usable. The tests keep the two apart.
  std::optional<PromoLinkText> Check() { return AnnouncementCheck(server.Host(), *http, desktop); }

  // Keeps the server's order and any repeats, so comparing the whole list checks the sequence and
  // the number of requests at once.
  std::vector<std::string> Targets() const {
    std::vector<std::string> targets;
    for (const auto& request : server.Requests()) targets.push_back(request.Target());
    return targets;
  }

  // Must stay declared before http, whose initialiser asks the server for its address; members are
  // initialised in order of declaration.
  HttpServer server;
  std::unique_ptr<HttpClient> http = MakeHttpClient(server.Url(kConnectionTestPath), {2s, 5s});
  FakeDesktop desktop;
};

// The plain case: a status other than sorry and a version equal to 1 bring up no message, so only
// the link comes back.
TEST_F(AnnouncementCheckTest, AsksInOrderAndSetsTheLink) {
  Announce("(abc)<http://example.com/page>[ok]{1}");

  const auto link = Check();

  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->caption, "abc");
  EXPECT_EQ(link->target, "http://example.com/page");
  EXPECT_TRUE(desktop.messageBoxes.empty());
  EXPECT_TRUE(desktop.openedUrls.empty());
  EXPECT_EQ(Targets(), (std::vector<std::string>{kConnectionTestPath, "/rjggy/?jl=vexorn",
                                                 "/rjggy/vexorn.txt"}));
  for (const auto& request : server.Requests()) {
    EXPECT_EQ(request.Method(), "GET");
  }
  // The announcement is the last of the three requests, hence back().
  const auto announcement = server.Requests().back();
  EXPECT_EQ(announcement.Version(), "HTTP/1.0");
  EXPECT_EQ(announcement.Header("User-Agent"),
            "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)");
  EXPECT_EQ(announcement.Header("Accept"), "*/*");
  EXPECT_EQ(announcement.Header("Cache-Control"), "no-cache");
  EXPECT_EQ(announcement.Header("Pragma"), "no-cache");
}

// An announcement is ready to be read, so the empty request list shows that the host is tested
// first, before even the connection test goes out.
TEST_F(AnnouncementCheckTest, AnEmptyHostChecksNothing) {
  Announce("(abc)");
  EXPECT_EQ(AnnouncementCheck("", *http, desktop), std::nullopt);
  EXPECT_TRUE(server.Requests().empty());
}

// Two ways to be offline: a client made with an empty test address, then a test page that gives no
// answer. The single target at the end covers both: the first check sent this server nothing, and
// the second stopped after the connection test.
TEST_F(AnnouncementCheckTest, NoConnectionSkipsTheRequests) {
  Announce("(abc)");
  const auto offline = MakeHttpClient("");
  EXPECT_EQ(AnnouncementCheck(server.Host(), *offline, desktop), std::nullopt);

  server.SetReply(kConnectionTestPath, {""});  // the page's server answers nothing
  EXPECT_EQ(Check(), std::nullopt);
  EXPECT_EQ(Targets(), std::vector<std::string>{kConnectionTestPath});
}

// The connection test still succeeds, as its page is on the fixture's server; only the
// announcement host refuses. That is why a link comes back, though an empty one.
TEST_F(AnnouncementCheckTest, AnUnreachableServerEmptiesTheLink) {
  const RefusingPort unreachable;
  const auto link = AnnouncementCheck(unreachable.Host(), *http, desktop);
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->caption, "");
  EXPECT_EQ(link->target, "");
  EXPECT_TRUE(desktop.messageBoxes.empty());
}

// The header promises 100 bytes but only 31 arrive. The caption and the target were closed before
// the break, so both are kept.
TEST_F(AnnouncementCheckTest, AReplyBrokenOffMidBodyIsReadAsFarAsItCame) {
  server.SetReply(
      std::string(kAnnouncementPath),
      {"HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n(partial)<https://x.example/>{2"});
  const auto link = Check();
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->caption, "partial");
  EXPECT_EQ(link->target, "https://x.example/");
  EXPECT_TRUE(desktop.messageBoxes.empty());  // the version field never closed
}

TEST_F(AnnouncementCheckTest, AServerThatNeverAnswersLeavesAnEmptyLink) {
  server.SetReply(std::string(kStartNotificationPath), {"", true});
  server.SetReply(std::string(kAnnouncementPath), {"", true});
  // Both durations are 1 s, against 2 s and 5 s in the fixture's client, to keep the wait for the
  // silent server short.
  const auto impatient = MakeHttpClient(server.Url(kConnectionTestPath), {1s, 1s});

  const auto start = std::chrono::steady_clock::now();
  const auto link = AnnouncementCheck(server.Host(), *impatient, desktop);
  // A loose bound that catches a hang, not a measure of the exact waiting time.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->caption, "");
  EXPECT_EQ(link->target, "");
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The body is a std::string because some cases hold zero bytes.
struct ReplyCase {
  const char* name;
  std::string body;
  std::string caption;
  std::string target;
};

class AnnouncementReplyTest : public AnnouncementCheckTest,
                              public ::testing::WithParamInterface<ReplyCase> {};

// For replies that bring up no message box. One with a newer version belongs in NewerVersionTest,
// and one with the sorry status would leave Check() by an exception.
TEST_P(AnnouncementReplyTest, ReadsTheLinkAndAsksNothing) {
  Announce(GetParam().body);
  const auto link = Check();
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->caption, GetParam().caption);
  EXPECT_EQ(link->target, GetParam().target);
  EXPECT_TRUE(desktop.messageBoxes.empty());
  EXPECT_TRUE(desktop.openedUrls.empty());
}

// A field runs from its first opening sign to the first closing sign after it, so "(a(b)" gives
// "a(b". A target that is no web address is dropped while the caption stays. The bodies with a
// zero byte state their length, 35 and 6, because a plain literal would end at the zero; in the
// first, the sorry and the version 2 behind it must go unread. Version 1.00000005 is only 5e-8
// above 1, within the tolerance of 1e-7.
INSTANTIATE_TEST_SUITE_P(
    Replies, AnnouncementReplyTest,
    ::testing::Values(
        ReplyCase{"AnyOrderOnSeveralLines", "{1}\r\n[]\r\n<https://x.example/a?b=c>\r\n(cap)",
                  "cap", "https://x.example/a?b=c"},
        ReplyCase{"Empty", "", "", ""}, ReplyCase{"NoFields", "nothing to see", "", ""},
        ReplyCase{"ReversedDelimiters", ")x(", "", ""}, ReplyCase{"NoNesting", "(a(b)", "a(b", ""},
        ReplyCase{"DoubleByteCaption", "(\xB9\xAB\xB8\xE6)", "\xB9\xAB\xB8\xE6", ""},
        // 0x81 0x29: a ")" that is the second byte of a character closes nothing.
        ReplyCase{"CloseInsideDoubleByte", "(\x81)x)", "\x81)x", ""},
        // The document type declaration is the first "<" ">" pair; it is no
        // web address, so the link gets no target.
        ReplyCase{"HtmlErrorPage",
                  "<!DOCTYPE html>\n<html><head><title>404 Not Found</title></head>"
                  "<body><h1>Not Found</h1></body></html>",
                  "", ""},
        ReplyCase{"TargetNotAWebAddress", "(abc)<def>", "abc", ""},
        ReplyCase{"FileTarget", "(open me)<file:///etc/passwd>", "open me", ""},
        ReplyCase{"ProgramTarget", "(run)</usr/bin/xterm>", "run", ""},
        ReplyCase{"ZeroByteEndsTheText", std::string("(cap)\0<http://x.example/>[sorry]{2}", 35),
                  "cap", ""},
        ReplyCase{"ZeroByteInsideAField", std::string("(ca\0p)", 6), "", ""},
        ReplyCase{"StatusIsCaseSensitive", "(cap)[Sorry]", "cap", ""},
        ReplyCase{"StatusIsExact", "(cap)[ sorry]", "cap", ""},
        ReplyCase{"VersionOne", "{1}", "", ""},
        ReplyCase{"VersionWithinTolerance", "{1.00000005}", "", ""},
        ReplyCase{"VersionOlder", "{0.9}", "", ""},
        ReplyCase{"VersionNotANumber", "{new}", "", ""}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return info.param.name; });

// Each parameter is the text between the braces and must be read as a number above 1, including
// the one with a leading blank and an exponent, which is 1.5.
class NewerVersionTest : public AnnouncementCheckTest,
                         public ::testing::WithParamInterface<std::string> {};

TEST_P(NewerVersionTest, AskedAndAnsweredNoOpensNothing) {
  Announce("(cap)<http://x.example/>{" + GetParam() + "}");
  desktop.answers = {kAnswerNo};

  const auto link = Check();

  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->caption, "cap");
  // ASSERT rather than EXPECT: the lines below index the first box, which must not happen when the
  // list is empty.
  ASSERT_EQ(desktop.messageBoxes.size(), 1U);
  EXPECT_EQ(desktop.messageBoxes[0].text, kNewVersionQuestion);
  EXPECT_EQ(desktop.messageBoxes[0].flags, kMessageQuestionYesNo);
  EXPECT_EQ(desktop.messageBoxes[0].title, kNewVersionTitle);
  EXPECT_TRUE(desktop.openedUrls.empty());
}

// 1.0000001 - 1 is 1.0000000006e-7 in double precision: just above the
// tolerance. "\xA3\xB2" is a full-width 2.
INSTANTIATE_TEST_SUITE_P(Versions, NewerVersionTest,
                         ::testing::Values("1.0000001", "1.01", "2", "\xA3\xB2", " 1.5e0"));

// The announcement has no target here, so the opened address can only be the update page, built
// from the announcement host.
TEST_F(AnnouncementCheckTest, NewerVersionAnsweredYesOpensTheUpdatePage) {
  Announce("(cap){1.2}");
  desktop.answers = {kAnswerYes};

  const auto link = Check();

  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->caption, "cap");
  ASSERT_EQ(desktop.messageBoxes.size(), 1U);
  EXPECT_EQ(desktop.openedUrls, std::vector<Text>{"http://" + server.Host() + "/rar/vexorn.php"});
}

// Version 2 alone would bring up the question, but the status wins although it comes later in the
// text. The target is not opened either.
TEST_F(AnnouncementCheckTest, SorryShowsTheCaptionAndEndsTheProgram) {
  Announce("{2}[sorry](Closed for maintenance)<http://x.example/>");

  // The exception marks the program's end, so the test can go on and look at the box shown before
  // it.
  EXPECT_THROW(Check(), ProgramEnded);

  ASSERT_EQ(desktop.messageBoxes.size(), 1U);  // no version question after it
  EXPECT_EQ(desktop.messageBoxes[0].text, "Closed for maintenance");
  EXPECT_EQ(desktop.messageBoxes[0].flags, kMessageInformation);
  EXPECT_EQ(desktop.messageBoxes[0].title, "SORRY");
  EXPECT_TRUE(desktop.openedUrls.empty());
}

// The status alone is enough to end the program; a missing caption does not suppress the box.
TEST_F(AnnouncementCheckTest, SorryWithoutACaptionShowsAnEmptyMessage) {
  Announce("[sorry]");
  EXPECT_THROW(Check(), ProgramEnded);
  ASSERT_EQ(desktop.messageBoxes.size(), 1U);
  EXPECT_EQ(desktop.messageBoxes[0].text, "");
  EXPECT_EQ(desktop.messageBoxes[0].title, "SORRY");
}

struct AddressCase {
  const char* address;
  bool isWeb;
};

class IsWebAddressTest : public ::testing::TestWithParam<AddressCase> {};

// The address is printed on failure because these cases have no names, only numbers.
TEST_P(IsWebAddressTest, AcceptsOnlyHttpAndHttps) {
  EXPECT_EQ(IsWebAddress(GetParam().address), GetParam().isWeb) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, IsWebAddressTest,
    ::testing::Values(AddressCase{"http://a", true}, AddressCase{"https://a.example/b?c", true},
                      AddressCase{"HTTP://A", true}, AddressCase{"hTtPs://a", true},
                      AddressCase{"http://", false}, AddressCase{"https://", false},
                      AddressCase{"", false}, AddressCase{"def", false},
                      AddressCase{"file:///etc/passwd", false},
                      AddressCase{"/usr/bin/xterm", false},
                      AddressCase{"C:\\Windows\\notepad.exe", false},
                      AddressCase{"javascript:alert(1)", false},
                      AddressCase{"mailto:a@b.example", false}, AddressCase{"ftp://a", false},
                      AddressCase{" http://a", false}, AddressCase{"httpx://a", false},
                      AddressCase{"http:/a", false}, AddressCase{"!DOCTYPE html", false}));

}  // namespace
}  // namespace tolvane
