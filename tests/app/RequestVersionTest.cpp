// `leapway --request-version` against a server on this machine that answers well, badly and not at all,
// and `leapway --compare-versions`.
#include <gtest/gtest.h>

#include "backend/LocalServer.h"
#include "platform/Version.h"
#include "support/RunProgram.h"

using namespace testing_support;

namespace {

// A server whose version record is `body`.
std::unique_ptr<LocalServer> answering(const std::string& body) {
  // The server is returned by pointer so that the test holds it, and keeps it answering, while the
  // program runs.
  auto server = std::make_unique<LocalServer>();
  // The body is captured by value because the handler is called after this function has returned,
  // when a reference to the parameter may no longer be valid.
  server->http.Get("/dev/version", [body](const httplib::Request&, httplib::Response& res) {
    res.set_content(body, "application/json");
  });
  server->start();
  return server;
}

ProgramResult requestFrom(const LocalServer& server) {
  return runLeapway("--request-version --backend-url " + server.url(""));
}

// The added newline pins the end of the line, so "currentMult 3" is not satisfied by "currentMult
// 30". The start is left open: text in front of the line does not matter.
void expectLine(const ProgramResult& run, const std::string& line) {
  EXPECT_NE(run.output.find(line + "\n"), std::string::npos) << "missing: " << line << "\n" << run.output;
}

}  // namespace

// The record is echoed as received, with "0999.0.0", while the parsed version loses its leading
// zero. The rates follow the multiplier: 3 gives a cost of 3 * 10 = 30 and a maximum reward of 3 *
// 1000 = 3000.
TEST(RequestVersion, AppliesTheAnswerAsTheVersionRecordWould) {
  auto server = answering(R"({"minVersion": "0999.0.0", "currentMult": 3})");
  auto run = requestFrom(*server);
  EXPECT_EQ(run.status, 0) << run.output;
  expectLine(run, "minVersion 0999.0.0, currentMult 3");
  expectLine(run, std::string("SetCurrentVersion(): currentVersion ") + platform::kAppVersion);
  expectLine(run, "SetMinVersion(\"0999.0.0\"): minVersion 999.0.0");
  expectLine(run, "HasMinVersion(): false");
  expectLine(run, "[info] Current Mult: 3 Cost: 30 Max Reward: 3000");
  expectLine(run, "CalculateCostAndReward(currentMult 3): currentCost 30, currentMaxReward 3000, quibPerCoin 3");

  // The opposite end: a minimum low enough for the program to meet, and a multiplier of 0, which
  // gives zero rates and no error.
  auto old = answering(R"({"minVersion": "0.0.1", "currentMult": 0})");
  auto recent = requestFrom(*old);
  EXPECT_EQ(recent.status, 0) << recent.output;
  expectLine(recent, "HasMinVersion(): true");
  expectLine(recent, "CalculateCostAndReward(currentMult 0): currentCost 0, currentMaxReward 0, quibPerCoin 0");
}

// A minimum version that cannot be read also fails HasMinVersion, which depends on it, but not the
// rates: multiplier 4 still gives 40 and 4000. The status is 2 here, against 1 when no record
// could be had.
TEST(RequestVersion, AnUnusableAnswerIsReportedOperationByOperation) {
  auto server = answering(R"({"minVersion": "1.2", "currentMult": 4})");
  auto run = requestFrom(*server);
  EXPECT_EQ(run.status, 2) << run.output;
  expectLine(run, "SetMinVersion(\"1.2\"): error: The version \"1.2\" has 2 part(s); a version is major.minor.bug, such as 1.2.3");
  expectLine(run, "HasMinVersion(): error: The oldest version the backend serves is not known yet");
  expectLine(run, "CalculateCostAndReward(currentMult 4): currentCost 40, currentMaxReward 4000, quibPerCoin 4");
}

TEST(RequestVersion, SaysWhenThereIsNoAnswer) {
  // Built by hand because answering() labels its body as JSON, and this one is an HTML page.
  auto broken = std::make_unique<LocalServer>();
  broken->http.Get("/dev/version", [](const httplib::Request&, httplib::Response& res) { res.set_content("<html>", "text/html"); });
  broken->start();
  auto bad = requestFrom(*broken);
  EXPECT_EQ(bad.status, 1);
  // Searched for without a line end, since the message may go on after the quoted response.
  EXPECT_NE(bad.output.find("Could not parse response <html>. "), std::string::npos) << bad.output;
  expectLine(bad, "no answer");
  expectLine(bad, "CalculateCostAndReward(no answer): error: No version record from the backend: the play-to-earn rates stay as they are");

  // Nothing listens on this port, so the request itself fails, unlike above, where a response came
  // but could not be parsed.
  auto nobody = runLeapway("--request-version --backend-url http://127.0.0.1:" + std::to_string(unusedPort()));
  EXPECT_EQ(nobody.status, 1);
  EXPECT_NE(nobody.output.find("Failed: "), std::string::npos) << nobody.output;
}

// The minor numbers 2 and 10 tell numeric order from text order: as text "10" would come before
// "2", yet 1.10.0 has to be the greater.
TEST(CompareVersions, ReadsBothAndComparesThemBothWays) {
  auto run = runLeapway("--compare-versions 01.2.3 1.10.0");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output,
            "InitVersion(\"01.2.3\"): GetString() 1.2.3\n"
            "InitVersion(\"1.10.0\"): GetString() 1.10.0\n"
            "1.2.3 IsGreaterThan 1.10.0: false\n"
            "1.10.0 IsGreaterThan 1.2.3: true\n");
  // Equal versions give true, so IsGreaterThan means "at least".
  expectLine(runLeapway("--compare-versions 1.2.3 1.2.3"), "1.2.3 IsGreaterThan 1.2.3: true");
}

TEST(CompareVersions, AMalformedVersionGivesAMessageAndStatus2) {
  struct Case {
    const char* arguments;
    const char* message;
  };
  // "1.2" has two parts and fails on the count; "1..2" has three with an empty one in the middle,
  // so the message names the minor number. The bad version comes first in one case and second in
  // the others, so both arguments are covered.
  const Case cases[] = {
      {"1.2 1.2.3", "leapway: InitVersion(\"1.2\"): The version \"1.2\" has 2 part(s); a version is major.minor.bug, such as 1.2.3"},
      {"1.2.3 1..2", "leapway: InitVersion(\"1..2\"): The minor number of the version \"1..2\" is \"\", not a whole number"},
      {"1.2.3 1.2.x", "leapway: InitVersion(\"1.2.x\"): The bug number of the version \"1.2.x\" is \"x\", not a whole number"},
  };
  for (const Case& c : cases) {
    auto run = runLeapway(std::string("--compare-versions ") + c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_NE(run.output.find(std::string(c.message) + "\n"), std::string::npos) << run.output;
    // One malformed version is enough to stop the program before it prints a comparison.
    EXPECT_EQ(run.output.find("IsGreaterThan"), std::string::npos) << run.output;
  }
}
