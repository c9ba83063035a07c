#include "app/VersionRequestRun.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>

#include "backend/API.h"
#include "backend/VersionApi.h"
#include "backend/VersionData.h"
#include "platform/Engine.h"

namespace app {

namespace {

struct Request {
  std::shared_ptr<game::VersionResponse> answer;
  bool done = false;
};

platform::Task<bool> fetch(std::shared_ptr<Request> request) {
  request->answer = co_await game::VersionApi::GetVersion();
  request->done = true;
  co_return true;
}

// Prints "CALL: what it gave", or "CALL: error: why" when the operation refused. False on an error.
bool report(const std::string& call, const std::function<std::string()>& operation) {
  try {
    const std::string result = operation();
    std::printf("%s: %s\n", call.c_str(), result.c_str());
    return true;
  } catch (const std::exception& e) {
    std::printf("%s: error: %s\n", call.c_str(), platform::printableText(e.what()).c_str());
    return false;
  }
}

// The version record's operations on the answer, in the order a version check would run them.
bool applyAnswer(const std::shared_ptr<game::VersionResponse>& answer) {
  using game::VersionData;
  bool ok = report("SetCurrentVersion()", [] {
    VersionData::SetCurrentVersion();
    return "currentVersion " + VersionData::currentVersion->GetString();
  });
  ok &= report(fmt::format("SetMinVersion({})", platform::quotedText(answer->minVersion)), [&] {
    VersionData::SetMinVersion(answer->minVersion);
    return "minVersion " + VersionData::minVersion->GetString();
  });
  ok &= report("HasMinVersion()", [] { return std::string(VersionData::HasMinVersion() ? "true" : "false"); });
  ok &= report(fmt::format("CalculateCostAndReward(currentMult {})", answer->currentMult), [&] {
    VersionData::CalculateCostAndReward(answer);
    return fmt::format("currentCost {}, currentMaxReward {}, quibPerCoin {}", VersionData::currentCost,
                       VersionData::currentMaxReward, VersionData::quibPerCoin);
  });
  return ok;
}

}  // namespace

int requestVersion(platform::Engine& engine) {
  const int sink = engine.log().addSinkWithHistory([](const platform::LogLine& line) {
    std::printf("[%s] %s\n", platform::logLevelName(line.level), line.text.c_str());
  });
  std::printf("GET %s\n", game::API::Url("version").c_str());
  auto request = std::make_shared<Request>();
  engine.scheduler().detach(fetch(request), engine.lifeToken());
  // Frames of 1/60 s, each waiting its time out, until the client has its answer (it times out by itself).
  while (!request->done) {
    engine.runFrame(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  int status = 0;
  if (!request->answer) {
    std::printf("no answer\n");
    // The version record refuses a missing answer and keeps its rates.
    report("CalculateCostAndReward(no answer)", [] {
      game::VersionData::CalculateCostAndReward(nullptr);
      return std::string();
    });
    status = 1;
  } else {
    std::printf("minVersion %s, currentMult %d\n", platform::shownText(request->answer->minVersion).c_str(),
                request->answer->currentMult);
    status = applyAnswer(request->answer) ? 0 : 2;
  }
  engine.log().removeSink(sink);
  return status;
}

int compareVersions(const std::string& a, const std::string& b) {
  auto read = [](const std::string& text) -> std::optional<game::VersionData> {
    game::VersionData v;
    try {
      v.InitVersion(text);
    } catch (const std::invalid_argument& e) {
      std::fflush(stdout);  // keep the lines in order when both streams go to one place
      std::fprintf(stderr, "leapway: InitVersion(%s): %s\n", platform::quotedText(text).c_str(), e.what());
      return std::nullopt;
    }
    std::printf("InitVersion(%s): GetString() %s\n", platform::quotedText(text).c_str(), v.GetString().c_str());
    return v;
  };
  const auto first = read(a);
  const auto second = read(b);
  if (!first || !second) return 2;
  const std::string x = first->GetString(), y = second->GetString();
  std::printf("%s IsGreaterThan %s: %s\n", x.c_str(), y.c_str(), first->IsGreaterThan(*second) ? "true" : "false");
  std::printf("%s IsGreaterThan %s: %s\n", y.c_str(), x.c_str(), second->IsGreaterThan(*first) ? "true" : "false");
  return 0;
}

}  // namespace app
