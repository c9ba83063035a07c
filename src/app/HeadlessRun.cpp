#include "app/HeadlessRun.h"

#include <cstdio>

#include "game/GameTrace.h"
#include "platform/Engine.h"

namespace app {

HeadlessRun::HeadlessRun(platform::Engine& engine, const Options& options) : engine_(engine), options_(options) {
  if (!options.inputFile.empty()) input_ = platform::InputScript::load(options.inputFile, &engine_.input());
  if (!options.traceFile.empty()) {
    trace_ = std::make_unique<platform::TraceWriter>(options.traceFile);
    sinks_.push_back(engine_.log().addSinkWithHistory([this](const platform::LogLine& line) {
      trace_->logLine(engine_.clock().frameCount(), engine_.clock().time(), line);
    }));
  }
  // Errors also reach the terminal; the trace has everything. Both get what was logged while the run
  // was set up, such as a preference file moved aside.
  sinks_.push_back(engine_.log().addSinkWithHistory([](const platform::LogLine& line) {
    if (line.level == platform::LogLevel::Error) std::fprintf(stderr, "%s\n", line.text.c_str());
  }));
}

HeadlessRun::~HeadlessRun() {
  for (int id : sinks_) engine_.log().removeSink(id);
}

int HeadlessRun::run(const std::string& scene) {
  engine_.log().info("No sound device (headless run): playing silently");
  engine_.loadSceneNow(scene);
  for (int frame = 1; frame <= options_.frames; ++frame) {
    engine_.input().beginFrame();
    input_.apply(frame, engine_.input());
    engine_.runFrame(kFrameDelta);
    if (engine_.failed()) return 2;
    traceFrame();
    if (engine_.quitRequested()) break;
  }
  return 0;
}

void HeadlessRun::traceFrame() {
  if (!trace_) return;
  nlohmann::ordered_json line;
  line["type"] = "frame";
  line["frame"] = engine_.clock().frameCount();
  line["scene"] = engine_.sceneName();
  line["time"] = engine_.clock().time();
  line["timeScale"] = engine_.clock().timeScale();
  game::addTraceState(engine_, options_.watch, line);
  trace_->frameLine(line);
}

}  // namespace app
