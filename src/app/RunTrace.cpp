#include "app/RunTrace.h"

#include "game/GameTrace.h"
#include "platform/Engine.h"

namespace app {

RunTrace::RunTrace(platform::Engine& engine, const std::string& file, const std::vector<std::string>& watch)
    : engine_(engine), watch_(watch), writer_(file) {
  sink_ = engine_.log().addSink([this](const platform::LogLine& line) {
    writer_.logLine(engine_.clock().frameCount(), engine_.clock().time(), line);
  });
}

RunTrace::~RunTrace() { engine_.log().removeSink(sink_); }

void RunTrace::frameEnded() {
  nlohmann::ordered_json line;
  line["type"] = "frame";
  line["frame"] = engine_.clock().frameCount();
  line["scene"] = engine_.sceneName();
  line["time"] = engine_.clock().time();
  line["timeScale"] = engine_.clock().timeScale();
  game::addTraceState(engine_, watch_, line);
  writer_.frameLine(line);
}

}  // namespace app
