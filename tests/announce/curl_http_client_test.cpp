#include "platform/linux/curl_http_client.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <optional>
#include <string>

#include "support/http_server.h"

namespace tolvane {
namespace {

using namespace std::chrono_literals;
using testing::HttpServer;
using testing::RefusingPort;

constexpr const char* kFetchAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Routes plain-HTTP requests that honour the environment through proxy.
struct ProxyEnvironment {
  explicit ProxyEnvironment(const HttpServer& proxy)
      : url("http://" + proxy.Host()), httpProxy("http_proxy", url.c_str()) {}
  std::string url;
  ScopedEnvironment httpProxy;
  ScopedEnvironment noProxy{"no_proxy", nullptr};
  ScopedEnvironment noProxyUpper{"NO_PROXY", nullptr};
};

TEST(CurlHttpClientFetchTest, SendsAPlainUncachedHttp10Get) {
  HttpServer server;
  server.SetReply("/rjggy/?jl=vexorn", {HttpServer::Response("hello")});
  CurlHttpClient http("");

  EXPECT_EQ(http.FetchUrl(server.Url("/rjggy/?jl=vexorn")), "hello");

  const auto requests = server.Requests();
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

TEST(CurlHttpClientFetchTest, ReusesItsHandleForLaterRequests) {
  HttpServer server;
  server.SetReply("/a", {HttpServer::Response("first")});
  server.SetReply("/b", {HttpServer::Response("second")});
  CurlHttpClient http("");

  EXPECT_EQ(http.FetchUrl(server.Url("/a")), "first");
  EXPECT_EQ(http.FetchUrl(server.Url("/b")), "second");
  EXPECT_EQ(http.FetchUrl(server.Url("/a")), "first");
  EXPECT_EQ(server.Requests().size(), 3U);
}

struct ReplyCase {
  const char* name;
  std::string raw;
  std::string expectedBody;
};

class CurlHttpClientReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(CurlHttpClientReplyTest, ReturnsTheBodyThatArrived) {
  HttpServer server;
  server.SetReply("/t", {GetParam().raw});
  CurlHttpClient http("");
  EXPECT_EQ(http.FetchUrl(server.Url("/t")), GetParam().expectedBody);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, CurlHttpClientReplyTest,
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

TEST(CurlHttpClientFetchTest, StopsReadingAtTheBodyLimitAndKeepsWhatArrived) {
  const std::string body(3 * CurlHttpClient::kDefaultBodyLimit, 'x');
  HttpServer server;
  server.SetReply("/huge", {HttpServer::Response(body)});
  server.SetReply("/huge-unsized", {"HTTP/1.0 200 OK\r\n\r\n" + body});
  CurlHttpClient http("");

  EXPECT_EQ(http.FetchUrl(server.Url("/huge")), body.substr(0, CurlHttpClient::kDefaultBodyLimit));
  EXPECT_EQ(http.FetchUrl(server.Url("/huge-unsized")),
            body.substr(0, CurlHttpClient::kDefaultBodyLimit));
}

TEST(CurlHttpClientFetchTest, HonoursASmallerBodyLimit) {
  HttpServer server;
  server.SetReply("/t", {HttpServer::Response("0123456789abcdef")});
  CurlHttpClient http("", 1s, 5s, 10);
  EXPECT_EQ(http.FetchUrl(server.Url("/t")), "0123456789");
}

TEST(CurlHttpClientFetchTest, AServerThatNeverAnswersCostsOnlyTheTimeOut) {
  HttpServer server;
  server.SetReply("/silent", {"", true});
  CurlHttpClient http("", 1s, 1s);

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(http.FetchUrl(server.Url("/silent")), "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
  EXPECT_EQ(server.Requests().size(), 1U);
}

TEST(CurlHttpClientFetchTest, AServerThatStallsMidBodyLeavesThePartReceived) {
  HttpServer server;
  server.SetReply("/stall", {"HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n(cap)<http", true});
  CurlHttpClient http("", 1s, 1s);
  EXPECT_EQ(http.FetchUrl(server.Url("/stall")), "(cap)<http");
}

TEST(CurlHttpClientFetchTest, ARefusedConnectionGivesNoBytes) {
  const RefusingPort port;
  CurlHttpClient http("", 1s, 2s);
  EXPECT_EQ(http.FetchUrl("http://" + port.Host() + "/rjggy/vexorn.txt"), "");
}

TEST(CurlHttpClientFetchTest, OnlyHttpAndHttpsAreFetched) {
  HttpServer server;
  server.SetReply("/t", {HttpServer::Response("served")});
  CurlHttpClient http("", 1s, 2s);

  EXPECT_EQ(http.FetchUrl("ftp://" + server.Host() + "/t"), "");
  EXPECT_EQ(http.FetchUrl("file:///proc/self/status"), "");
  EXPECT_EQ(http.FetchUrl("dict://" + server.Host() + "/t"), "");
  EXPECT_EQ(http.FetchUrl(""), "");
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(http.FetchUrl("HTTP://" + server.Host() + "/t"), "served");
}

TEST(CurlHttpClientFetchTest, GoesDirectWhateverTheEnvironmentsProxy) {
  HttpServer proxy;
  HttpServer server;
  server.SetReply("/t", {HttpServer::Response("direct")});
  const ProxyEnvironment environment(proxy);
  CurlHttpClient http("");

  EXPECT_EQ(http.FetchUrl(server.Url("/t")), "direct");
  EXPECT_TRUE(proxy.Requests().empty());
  EXPECT_EQ(server.Requests().size(), 1U);
}

TEST(CurlHttpClientConnectionTest, NoConfiguredPageMeansNoConnection) {
  CurlHttpClient http("");
  EXPECT_FALSE(http.IsInternetConnected());
}

TEST(CurlHttpClientConnectionTest, AnyResponseCountsAndTheAgentIsTest) {
  HttpServer server;
  server.SetReply("/ok", {HttpServer::Response("home page")});
  server.SetReply("/error", {HttpServer::Response("", "503 Service Unavailable")});

  EXPECT_TRUE(CurlHttpClient(server.Url("/ok")).IsInternetConnected());
  EXPECT_TRUE(CurlHttpClient(server.Url("/error")).IsInternetConnected());
  EXPECT_TRUE(CurlHttpClient(server.Url("/unknown")).IsInternetConnected());  // a 404

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 3U);
  EXPECT_EQ(requests[0].Method(), "GET");
  EXPECT_EQ(requests[0].Target(), "/ok");
  EXPECT_EQ(requests[0].Header("User-Agent"), "test");
  EXPECT_EQ(requests[0].Header("Cache-Control"), "no-cache");
  EXPECT_EQ(requests[0].Header("Pragma"), "no-cache");
}

TEST(CurlHttpClientConnectionTest, NoResponseMeansNoConnection) {
  HttpServer server;
  server.SetReply("/nothing", {""});
  server.SetReply("/silent", {"", true});
  const RefusingPort refusing;

  EXPECT_FALSE(CurlHttpClient(server.Url("/nothing")).IsInternetConnected());
  EXPECT_FALSE(CurlHttpClient(server.Url("/silent"), 1s, 1s).IsInternetConnected());
  EXPECT_FALSE(CurlHttpClient("http://" + refusing.Host() + "/").IsInternetConnected());
  EXPECT_FALSE(CurlHttpClient("file:///proc/self/status").IsInternetConnected());
}

TEST(CurlHttpClientConnectionTest, TheSystemsViewComesFirst) {
  HttpServer server;
  server.SetReply("/silent", {"", true});  // would hold the test until its time-out
  server.SetReply("/ok", {HttpServer::Response("home page")});
  int asked = 0;
  auto offline = [&] {
    ++asked;
    return true;
  };
  auto unsure = [&] {
    ++asked;
    return false;
  };

  // Offline: no request at all, so nothing waits for a time-out.
  EXPECT_FALSE(
      CurlHttpClient(server.Url("/silent"), 60s, 60s, CurlHttpClient::kDefaultBodyLimit, offline)
          .IsInternetConnected());
  EXPECT_TRUE(server.Requests().empty());
  // Connected or unknown: the page still decides.
  EXPECT_TRUE(CurlHttpClient(server.Url("/ok"), 1s, 1s, CurlHttpClient::kDefaultBodyLimit, unsure)
                  .IsInternetConnected());
  EXPECT_EQ(server.Requests().size(), 1U);
  // No page configured: the system is not even asked.
  EXPECT_FALSE(
      CurlHttpClient("", 1s, 1s, CurlHttpClient::kDefaultBodyLimit, offline).IsInternetConnected());
  EXPECT_EQ(asked, 2);
}

TEST(CurlHttpClientConnectionTest, UsesTheEnvironmentsProxy) {
  HttpServer proxy;
  proxy.SetReply("http://connection-test.invalid/", {HttpServer::Response("via proxy")});
  const ProxyEnvironment environment(proxy);

  EXPECT_TRUE(CurlHttpClient("http://connection-test.invalid/").IsInternetConnected());
  const auto requests = proxy.Requests();
  ASSERT_EQ(requests.size(), 1U);
  EXPECT_EQ(requests[0].Target(), "http://connection-test.invalid/");
}

}  // namespace
}  // namespace tolvane
