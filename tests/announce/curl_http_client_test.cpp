// libcurl follows the environment's proxy settings for the connection test
// only; the common behaviour is in http_client_test.
#include "platform/linux/http_client.h"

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
  EXPECT_FALSE(CurlHttpClient(server.Url("/silent"), {60s, 60s}, offline).IsInternetConnected());
  EXPECT_TRUE(server.Requests().empty());
  // Connected or unknown: the page still decides.
  EXPECT_TRUE(CurlHttpClient(server.Url("/ok"), {1s, 1s}, unsure).IsInternetConnected());
  EXPECT_EQ(server.Requests().size(), 1U);
  // No page configured: the system is not even asked.
  EXPECT_FALSE(CurlHttpClient("", {1s, 1s}, offline).IsInternetConnected());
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
