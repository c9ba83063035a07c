#include "app/VersionRequestRun.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "backend/API.h"
#include "backend/VersionApi.h"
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
  engine.log().removeSink(sink);
  if (!request->answer) {
    std::printf("no answer\n");
    return 1;
  }
  std::printf("minVersion %s, currentMult %d\n", platform::printableText(request->answer->minVersion).c_str(),
              request->answer->currentMult);
  return 0;
}

}  // namespace app
