// `leapway --request-version` against a server on this machine that answers well, badly and not at all.
#include <gtest/gtest.h>

#include "backend/LocalServer.h"
#include "support/RunProgram.h"

using namespace testing_support;

TEST(RequestVersion, PrintsTheAnswerOrSaysThereIsNone) {
  LocalServer server;
  server.http.Get("/dev/version", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"minVersion": "1.2.3", "currentMult": 4})", "application/json");
  });
  server.start();
  auto good = runLeapway("--request-version --backend-url " + server.url(""));
  EXPECT_EQ(good.status, 0) << good.output;
  EXPECT_NE(good.output.find("Success: "), std::string::npos);
  EXPECT_NE(good.output.find("minVersion 1.2.3, currentMult 4"), std::string::npos) << good.output;

  LocalServer broken;
  broken.http.Get("/dev/version", [](const httplib::Request&, httplib::Response& res) { res.set_content("<html>", "text/html"); });
  broken.start();
  auto bad = runLeapway("--request-version --backend-url " + broken.url(""));
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.output.find("Could not parse response <html>. "), std::string::npos) << bad.output;

  auto nobody = runLeapway("--request-version --backend-url http://127.0.0.1:" + std::to_string(unusedPort()));
  EXPECT_EQ(nobody.status, 1);
  EXPECT_NE(nobody.output.find("Failed: "), std::string::npos) << nobody.output;
}
