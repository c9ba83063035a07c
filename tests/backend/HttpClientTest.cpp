// The backend client against a web server inside the test: answers, error statuses, unreadable bodies,
// nothing listening, requests side by side, and frames that never wait for the network.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "backend/API.h"
#include "backend/HttpClient.h"
#include "backend/JsonSerializationOption.h"
#include "backend/VersionApi.h"
#include "backend/VersionResponse.h"
#include "backend/LocalServer.h"
#include "platform/http/Http.h"
#include "platform/http/WebAddress.h"

using namespace game;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;
using testing_support::framesUntil;
using testing_support::LocalServer;
using testing_support::Outcome;
using testing_support::TestWorld;

namespace {

using VersionOutcome = Outcome<std::shared_ptr<VersionResponse>>;

constexpr const char* kVersionBody = R"({"minVersion":"1.2.3","currentMult":3})";

// A "/version" route whose answer is held back until release(): a frame that waited for the answer
// would wait here.
class HeldAnswer {
 public:
  explicit HeldAnswer(LocalServer& server) {
    server.http.Get("/version", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
      res.set_content(kVersionBody, "application/json");
    });
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
};

class HttpClientTest : public ::testing::Test {
 protected:
  std::vector<std::string> lines(std::string_view prefix) const { return world.engine->log().linesStartingWith(prefix); }
  std::unique_ptr<VersionOutcome> get(const std::string& url) {
    auto outcome = std::make_unique<VersionOutcome>(world, client.Get<VersionResponse>(url));
    return outcome;
  }
  std::shared_ptr<VersionResponse> fetch(const std::string& url) {
    auto outcome = get(url);
    EXPECT_TRUE(framesUntil(world, [&] { return outcome->done(); }));
    return outcome->done() ? outcome->value() : nullptr;
  }

  TestWorld world;
  LocalServer server;
  JsonSerializationOption json{world.engine->log()};
  HttpClient client{json};
};

TEST_F(HttpClientTest, AnAnswerIsReadIntoTheRecordAndTheRequestAnnouncesJson) {
  std::string contentType;
  server.http.Get("/version", [&](const httplib::Request& req, httplib::Response& res) {
    contentType = req.get_header_value("Content-Type");
    res.set_content(kVersionBody, "application/json");
  });
  server.start();

  auto version = fetch(server.url("/version"));

  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->minVersion, "1.2.3");
  EXPECT_EQ(version->currentMult, 3);
  EXPECT_EQ(lines("Success: "), std::vector<std::string>{std::string("Success: ") + kVersionBody});
  EXPECT_THAT(lines("Failed: "), IsEmpty());
  EXPECT_EQ(contentType, "application/json");
}

TEST_F(HttpClientTest, AnErrorStatusIsLoggedAndItsBodyStillRead) {
  server.http.Get("/version", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content(kVersionBody, "application/json");
  });
  server.start();

  auto version = fetch(server.url("/version"));

  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->currentMult, 3);
  EXPECT_EQ(lines("Failed: "), std::vector<std::string>{"Failed: HTTP/1.1 500 Internal Server Error"});
  EXPECT_THAT(lines("Success: "), SizeIs(1));
}

TEST_F(HttpClientTest, GetVersionAsksForTheVersionRecordUnderTheBase) {
  server.http.Get("/dev/version", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(kVersionBody, "application/json");
  });
  server.start();
  API::SetBaseUrl(server.url("/"));

  VersionOutcome outcome(world, VersionApi::GetVersion());
  ASSERT_TRUE(framesUntil(world, [&] { return outcome.done(); }));

  ASSERT_NE(outcome.value(), nullptr);
  EXPECT_EQ(outcome.value()->minVersion, "1.2.3");
  EXPECT_EQ(outcome.value()->currentMult, 3);
}

TEST_F(HttpClientTest, ABodyThatIsNotJsonGivesNullAndOneParseLine) {
  server.http.Get("/version", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html>down for maintenance</html>", "text/html");
  });
  server.start();

  EXPECT_EQ(fetch(server.url("/version")), nullptr);

  const auto parse = lines("Could not parse response ");
  ASSERT_THAT(parse, SizeIs(1));
  EXPECT_THAT(parse[0], StartsWith("Could not parse response <html>down for maintenance</html>. broken JSON at line 1, column 1: "));
  EXPECT_THAT(lines("Get failed: "), IsEmpty());
  EXPECT_THAT(lines("Success: "), IsEmpty());
}

TEST_F(HttpClientTest, NothingListeningGivesAFailedLineAndNull) {
  EXPECT_EQ(fetch("http://127.0.0.1:" + std::to_string(testing_support::unusedPort()) + "/version"), nullptr);

  const auto failed = lines("Failed: ");
  ASSERT_THAT(failed, SizeIs(1));
  EXPECT_THAT(failed[0], HasSubstr("onnect"));
  EXPECT_THAT(lines("Get failed: "), IsEmpty());
}

TEST_F(HttpClientTest, AnAddressThatIsNotAWebAddressGivesGetFailedAndNull) {
  // What an unset backend address gives: API::Url("version") is then just "version".
  EXPECT_EQ(fetch("version"), nullptr);
  const auto failed = lines("Get failed: ");
  ASSERT_THAT(failed, SizeIs(1));
  EXPECT_THAT(failed[0], HasSubstr("\"version\" is not a web address"));
}

TEST_F(HttpClientTest, SeveralRequestsAreInFlightAtOnceEachWithItsOwnAnswer) {
  std::mutex mutex;
  std::condition_variable allArrived;
  int arrived = 0;
  std::atomic<int> sawAllInFlight = 0;
  server.http.Get(R"(/mult/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex);
    ++arrived;
    allArrived.notify_all();
    // Each answer waits for the other requests: they can only all arrive if they are sent side by side.
    if (allArrived.wait_for(lock, std::chrono::seconds(5), [&] { return arrived == 3; })) ++sawAllInFlight;
    res.set_content(R"({"currentMult":)" + req.matches[1].str() + "}", "application/json");
  });
  server.start();

  std::vector<std::unique_ptr<VersionOutcome>> outcomes;
  for (int mult : {1, 2, 3}) outcomes.push_back(get(server.url("/mult/" + std::to_string(mult))));
  ASSERT_TRUE(framesUntil(world, [&] {
    return std::all_of(outcomes.begin(), outcomes.end(), [](const auto& o) { return o->done(); });
  }));

  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(outcomes[i]->value(), nullptr);
    EXPECT_EQ(outcomes[i]->value()->currentMult, i + 1);
  }
  EXPECT_EQ(sawAllInFlight, 3);
}

TEST_F(HttpClientTest, FramesGoOnWhileAnAnswerIsOutstanding) {
  HeldAnswer answer(server);
  server.start();

  auto outcome = get(server.url("/version"));
  for (int i = 0; i < 30; ++i) {
    world.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(outcome->done());
  answer.release();

  ASSERT_TRUE(framesUntil(world, [&] { return outcome->done(); }));
  ASSERT_NE(outcome->value(), nullptr);
  EXPECT_EQ(outcome->value()->minVersion, "1.2.3");
}

TEST_F(HttpClientTest, AnEngineThatGoesMidRequestTakesTheRequestWithIt) {
  HeldAnswer answer(server);
  server.start();

  auto outcome = get(server.url("/version"));
  world.frames(5);
  world.engine.reset();  // frees the waiting operation and, with it, its request
  answer.release();

  EXPECT_FALSE(outcome->done());
  TestWorld next;  // a new engine gets a client of its own
  JsonSerializationOption nextJson(next.engine->log());
  HttpClient nextClient(nextJson);
  VersionOutcome again(next, nextClient.Get<VersionResponse>(server.url("/version")));
  ASSERT_TRUE(framesUntil(next, [&] { return again.done(); }));
  EXPECT_NE(again.value(), nullptr);
}

// --- The request itself, under the client ---

class HttpRequestTest : public ::testing::Test {
 protected:
  std::unique_ptr<platform::HttpRequest> sendAndWait(const std::string& url) {
    auto request = platform::Http::of(*world.engine).get(url);
    request->send();
    EXPECT_TRUE(framesUntil(world, [&] { return request->done(); }));
    return request;
  }

  TestWorld world;
  LocalServer server;
};

TEST_F(HttpRequestTest, OutcomesAreSortedIntoKinds) {
  server.http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("no such thing", "text/plain");
  });
  server.http.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(17u << 20, 'x'), "text/plain");
  });
  // From http on this machine up to https is followed: here to a port where nothing listens.
  server.http.Get("/elsewhere", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("https://127.0.0.1:1/version");
  });
  server.start();

  auto missing = sendAndWait(server.url("/missing"));
  EXPECT_EQ(missing->result(), platform::HttpResult::ProtocolError);
  EXPECT_EQ(missing->status(), 404);
  EXPECT_EQ(missing->error(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(missing->body(), "no such thing");

  auto huge = sendAndWait(server.url("/huge"));
  EXPECT_EQ(huge->result(), platform::HttpResult::DataProcessingError);
  EXPECT_EQ(huge->error(), "The answer is larger than 16 MiB");

  auto redirected = sendAndWait(server.url("/elsewhere"));
  EXPECT_EQ(redirected->result(), platform::HttpResult::ConnectionError) << redirected->error();
  EXPECT_THAT(redirected->error(), Not(HasSubstr("Redirected")));

  auto refused = sendAndWait("http://127.0.0.1:" + std::to_string(testing_support::unusedPort()) + "/");
  EXPECT_EQ(refused->result(), platform::HttpResult::ConnectionError);
  EXPECT_EQ(refused->status(), 0);
  EXPECT_THAT(refused->error(), HasSubstr("127.0.0.1"));
}

// Every hop of a redirect obeys the rule of the first address: https, or plain http to this machine.
TEST_F(HttpRequestTest, RedirectsAreFollowedOnlyWhereTheFirstAddressCouldGo) {
  server.http.Get("/version", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(kVersionBody, "application/json");
  });
  server.http.Get("/here", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(server.url("/version"));
  });
  // Names that look local but are not: nothing may be sent there in the clear. (Names under .invalid,
  // so that even a fault here sends nothing anywhere.)
  for (const char* host : {"leapway.invalid", "127.leapway.invalid", "localhost.invalid"})
    server.http.Get(std::string("/away-") + host, [host](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(std::string("http://") + host + "/version");
    });
  server.http.Get("/loop", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(server.url("/loop")); });
  server.start();

  auto followed = sendAndWait(server.url("/here"));
  EXPECT_EQ(followed->result(), platform::HttpResult::Success) << followed->error();
  EXPECT_EQ(followed->body(), kVersionBody);

  for (const char* host : {"leapway.invalid", "127.leapway.invalid", "localhost.invalid"}) {
    auto refused = sendAndWait(server.url(std::string("/away-") + host));
    EXPECT_EQ(refused->result(), platform::HttpResult::ProtocolError) << host;
    EXPECT_THAT(refused->error(), HasSubstr("plain http on another machine")) << host;
  }
  auto looping = sendAndWait(server.url("/loop"));
  EXPECT_EQ(looping->result(), platform::HttpResult::ProtocolError);
  EXPECT_THAT(looping->error(), HasSubstr("redirects"));
}

// The rule for every hop: https anywhere, plain http only to this machine, and never down from https.
TEST(RedirectRuleTest, HttpsAnywhereHttpToThisMachineAndNeverDownFromHttps) {
  struct Hop {
    const char* from;
    const char* to;
    const char* refusal;  // "" when followed
  };
  const Hop hops[] = {
      {"https", "https://api.example.com/dev/version", ""},
      {"https", "https://127.0.0.1/version", ""},
      {"https", "https://[::1]:8443/version", ""},
      {"http", "https://127.0.0.1/version", ""},
      {"http", "https://api.example.com/version", ""},
      {"http", "http://127.0.0.1:8080/version", ""},
      {"http", "http://127.200.3.4/version", ""},
      {"http", "http://localhost/version", ""},
      {"http", "http://LOCALHOST./version", ""},
      {"http", "http://[::1]/version", ""},
      {"https", "http://127.0.0.1/version", "from https to http"},
      {"https", "http://localhost/version", "from https to http"},
      {"https", "http://api.example.com/version", "from https to http"},
      {"http", "http://api.example.com/version", "plain http on another machine (api.example.com)"},
      {"http", "http://127.example.com/version", "plain http on another machine"},
      {"http", "http://10.0.0.1/version", "plain http on another machine"},
      {"http", "http://[::2]/version", "plain http on another machine"},
      {"http", "http://localhost.example.com/version", "plain http on another machine"},
  };
  for (const auto& hop : hops) {
    SCOPED_TRACE(std::string(hop.from) + " to " + hop.to);
    const std::string refusal = platform::redirectRefusal(hop.from, platform::parseWebAddress(hop.to));
    if (*hop.refusal == '\0') EXPECT_EQ(refusal, "");
    else EXPECT_THAT(refusal, HasSubstr(hop.refusal));
  }
}

TEST_F(HttpClientTest, ControlCharactersOfAnAnswerAreWrittenOutInTheLog) {
  server.http.Get("/version", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("{\"minVersion\":\"1\"}\n\x1b[2J\x1b[31mred", "application/json");
  });
  server.start();
  EXPECT_EQ(fetch(server.url("/version")), nullptr);
  ASSERT_THAT(lines("Could not parse response "), SizeIs(1));
  const std::string line = lines("Could not parse response ")[0];
  EXPECT_THAT(line, HasSubstr(R"({"minVersion":"1"}\n\x1b[2J\x1b[31mred)"));
  EXPECT_EQ(line.find('\x1b'), std::string::npos);
  EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST_F(HttpRequestTest, HeadersThatCouldBreakTheRequestAreRefused) {
  auto request = platform::Http::of(*world.engine).get("https://api.example.com/dev/version");
  EXPECT_THROW(request->setHeader("Content-Type", "application/json\r\nX-Injected: 1"), std::invalid_argument);
  EXPECT_THROW(request->setHeader("Bad Name", "x"), std::invalid_argument);
  EXPECT_THROW(request->setHeader("", "x"), std::invalid_argument);
  request->setHeader("content-type", "text/plain");
  request->setHeader("Content-Type", "application/json");
  EXPECT_EQ(request->headers(), (std::vector<platform::HttpRequest::Header>{{"content-type", "application/json"}}));
  EXPECT_THROW(platform::Http::of(*world.engine).get("file:///etc/passwd"), std::invalid_argument);
}

}  // namespace
