// The system's HTTP client (libcurl on Linux, WinHTTP on Windows) against a
// real server on 127.0.0.1: what it sends and what it keeps of a reply.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/system.h"
#include "support/http_server.h"

namespace tolvane {
namespace {

using namespace std::chrono_literals;
using testing::HttpServer;
using testing::RefusingPort;

constexpr const char* kFetchAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

// Pins the exact request, including what must be absent: without Accept-Encoding the server is not
// invited to compress, and FetchUrl's result is compared with the plain body.
TEST(HttpClientFetchTest, SendsAPlainUncachedHttp10Get) {
  HttpServer server;
  server.SetReply("/rjggy/?jl=vexorn", {HttpServer::Response("hello")});
  const auto http = MakeHttpClient("");

  EXPECT_EQ(http->FetchUrl(server.Url("/rjggy/?jl=vexorn")), "hello");

  const auto requests = server.Requests();
  // ASSERT, not EXPECT: requests[0] below would be read out of range if nothing had arrived.
  ASSERT_EQ(requests.size(), 1U);
  const HttpServer::Request& request = requests[0];
  EXPECT_EQ(request.requestLine, "GET /rjggy/?jl=vexorn HTTP/1.0");
  EXPECT_EQ(request.Header("Host"), server.Host());
  EXPECT_EQ(request.Header("User-Agent"), kFetchAgent);
  EXPECT_EQ(request.Header("Accept"), "*/*");
  EXPECT_EQ(request.Header("Cache-Control"), "no-cache");
  EXPECT_EQ(request.Header("Pragma"), "no-cache");
  EXPECT_EQ(request.Header("Referer"), std::nullopt);
  EXPECT_EQ(request.Header("Accept-Encoding"), std::nullopt);
}

// One client serves three fetches. The return to /a shows that nothing of /b's reply is left over,
// and the count of 3 that the repeated fetch reached the server instead of a cache.
TEST(HttpClientFetchTest, ReusesItsHandleForLaterRequests) {
  HttpServer server;
  server.SetReply("/a", {HttpServer::Response("first")});
  server.SetReply("/b", {HttpServer::Response("second")});
  const auto http = MakeHttpClient("");

  EXPECT_EQ(http->FetchUrl(server.Url("/a")), "first");
  EXPECT_EQ(http->FetchUrl(server.Url("/b")), "second");
  EXPECT_EQ(http->FetchUrl(server.Url("/a")), "first");
  EXPECT_EQ(server.Requests().size(), 3U);
}

struct ReplyCase {
  const char* name;
  std::string raw;
  std::string expectedBody;
};

class HttpClientReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(HttpClientReplyTest, ReturnsTheBodyThatArrived) {
  HttpServer server;
  server.SetReply("/t", {GetParam().raw});
  const auto http = MakeHttpClient("");
  EXPECT_EQ(http->FetchUrl(server.Url("/t")), GetParam().expectedBody);
}

// The status never decides: the 404, 500 and 302 replies each yield their own body. Nor does the
// promised length: ClosesMidBody announces 100 bytes, sends 8 and still yields those 8.
// ClosesBeforeBody lacks the blank line that ends the headers, so no body has begun. The explicit
// 3 is needed because a string built from the literal alone would stop at the zero byte, after
// "a".
INSTANTIATE_TEST_SUITE_P(
    Replies, HttpClientReplyTest,
    ::testing::Values(
        ReplyCase{"Ok", HttpServer::Response("(a)<b>"), "(a)<b>"},
        ReplyCase{"NotFoundPageIsABody", HttpServer::Response("<!DOCTYPE html>", "404 Not Found"),
                  "<!DOCTYPE html>"},
        ReplyCase{"ServerErrorPageIsABody", HttpServer::Response("oops", "500 Oops"), "oops"},
        ReplyCase{"RedirectIsNotFollowed",
                  "HTTP/1.0 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 5\r\n\r\nmoved",
                  "moved"},
        ReplyCase{"EndsWithTheConnection", "HTTP/1.0 200 OK\r\n\r\nno length given",
                  "no length given"},
        ReplyCase{"ClosesMidBody", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n(partial",
                  "(partial"},
        ReplyCase{"ZeroBytesInBody", HttpServer::Response(std::string("a\0b", 3)),
                  std::string("a\0b", 3)},
        ReplyCase{"HeadersOnly", "HTTP/1.0 204 No Content\r\n\r\n", ""},
        ReplyCase{"ClosesBeforeBody", "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n", ""},
        ReplyCase{"NothingAtAll", "", ""}, ReplyCase{"NotHttp", "hello\r\n", ""}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return info.param.name; });

// Of three times the limit, exactly the first third is kept. /huge-unsized gives no
// Content-Length, so the client can notice the excess only by counting bytes as they arrive.
TEST(HttpClientFetchTest, StopsReadingAtTheBodyLimitAndKeepsWhatArrived) {
  const std::string body(3 * HttpLimits{}.bodyLimit, 'x');
  HttpServer server;
  server.SetReply("/huge", {HttpServer::Response(body)});
  server.SetReply("/huge-unsized", {"HTTP/1.0 200 OK\r\n\r\n" + body});
  const auto http = MakeHttpClient("");

  EXPECT_EQ(http->FetchUrl(server.Url("/huge")), body.substr(0, HttpLimits{}.bodyLimit));
  EXPECT_EQ(http->FetchUrl(server.Url("/huge-unsized")), body.substr(0, HttpLimits{}.bodyLimit));
}

// The third limit is the body's: 16 bytes are offered and 10 remain. The differing digits also
// show that the start is what is kept.
TEST(HttpClientFetchTest, HonoursASmallerBodyLimit) {
  HttpServer server;
  server.SetReply("/t", {HttpServer::Response("0123456789abcdef")});
  const auto http = MakeHttpClient("", {1s, 5s, 10});
  EXPECT_EQ(http->FetchUrl(server.Url("/t")), "0123456789");
}

// The true flag keeps the connection open with nothing sent. Two limits of 1s leave wide slack
// under 20s for a slow machine, and the single request shows that no retry follows.
TEST(HttpClientFetchTest, AServerThatNeverAnswersCostsOnlyTheTimeOut) {
  HttpServer server;
  server.SetReply("/silent", {"", true});
  const auto http = MakeHttpClient("", {1s, 1s});

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(http->FetchUrl(server.Url("/silent")), "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
  EXPECT_EQ(server.Requests().size(), 1U);
}

// Ten of the 100 announced bytes arrive before the time-out. The returned text alone does not tell
// that the rest is missing.
TEST(HttpClientFetchTest, AServerThatStallsMidBodyLeavesThePartReceived) {
  HttpServer server;
  server.SetReply("/stall", {"HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n(cap)<http", true});
  const auto http = MakeHttpClient("", {1s, 1s});
  EXPECT_EQ(http->FetchUrl(server.Url("/stall")), "(cap)<http");
}

TEST(HttpClientFetchTest, ARefusedConnectionGivesNoBytes) {
  const RefusingPort port;
  const auto http = MakeHttpClient("", {1s, 2s});
  EXPECT_EQ(http->FetchUrl("http://" + port.Host() + "/rjggy/vexorn.txt"), "");
}

// The ftp and dict addresses point at the live server, so an attempt to fetch them could show up
// in its requests. That check must stay ahead of the last fetch, which does reach the server and
// shows that the scheme's case does not matter.
TEST(HttpClientFetchTest, OnlyHttpAndHttpsAreFetched) {
  HttpServer server;
  server.SetReply("/t", {HttpServer::Response("served")});
  const auto http = MakeHttpClient("", {1s, 2s});

  EXPECT_EQ(http->FetchUrl("ftp://" + server.Host() + "/t"), "");
  EXPECT_EQ(http->FetchUrl("file:///etc/hosts"), "");
  EXPECT_EQ(http->FetchUrl("dict://" + server.Host() + "/t"), "");
  EXPECT_EQ(http->FetchUrl(""), "");
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(http->FetchUrl("HTTP://" + server.Host() + "/t"), "served");
}

TEST(HttpClientConnectionTest, NoConfiguredPageMeansNoConnection) {
  const auto http = MakeHttpClient("");
  EXPECT_FALSE(http->IsInternetConnected());
}

// The arrival of a response is what counts, so 503 and 404 pass just as 200 does.
TEST(HttpClientConnectionTest, AnyResponseCountsAndTheAgentIsTest) {
  HttpServer server;
  server.SetReply("/ok", {HttpServer::Response("home page")});
  server.SetReply("/error", {HttpServer::Response("", "503 Service Unavailable")});

  EXPECT_TRUE(MakeHttpClient(server.Url("/ok"))->IsInternetConnected());
  EXPECT_TRUE(MakeHttpClient(server.Url("/error"))->IsInternetConnected());
  EXPECT_TRUE(MakeHttpClient(server.Url("/unknown"))->IsInternetConnected());  // a 404

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 3U);
  EXPECT_EQ(requests[0].Method(), "GET");
  EXPECT_EQ(requests[0].Target(), "/ok");
  EXPECT_EQ(requests[0].Header("User-Agent"), "test");
  EXPECT_EQ(requests[0].Header("Cache-Control"), "no-cache");
  EXPECT_EQ(requests[0].Header("Pragma"), "no-cache");
}

// The empty reply ends without a byte, while /silent stays open and needs the short limits to
// finish soon.
TEST(HttpClientConnectionTest, NoResponseMeansNoConnection) {
  HttpServer server;
  server.SetReply("/nothing", {""});
  server.SetReply("/silent", {"", true});
  const RefusingPort refusing;

  EXPECT_FALSE(MakeHttpClient(server.Url("/nothing"))->IsInternetConnected());
  EXPECT_FALSE(MakeHttpClient(server.Url("/silent"), {1s, 1s})->IsInternetConnected());
  EXPECT_FALSE(MakeHttpClient("http://" + refusing.Host() + "/")->IsInternetConnected());
  EXPECT_FALSE(MakeHttpClient("file:///etc/hosts")->IsInternetConnected());
}

}  // namespace
}  // namespace tolvane
