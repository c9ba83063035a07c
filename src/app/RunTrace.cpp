#include "app/RunTrace.h"

#include <cstdio>

#include "trace/GameTrace.h"
#include "platform/Engine.h"

namespace app {

RunTrace::RunTrace(platform::Engine& engine, const std::string& file, const std::vector<std::string>& watch)
    : engine_(engine), file_(file), watch_(watch), writer_(file) {
  // What went wrong while the run was set up (a records file moved aside) opens the trace; the back
  // end's notes on its window and sound device stay out, so a window and its headless replay trace alike.
  sink_ = engine_.log().addSinkWithHistory([this](const platform::LogLine& line) {
    writer_.logLine(engine_.clock().frameCount(), engine_.clock().time(), line);
  }, platform::LogLevel::Error);
}

RunTrace::~RunTrace() { engine_.log().removeSink(sink_); }

int RunTrace::finish(int status) {
  engine_.log().removeSink(sink_);
  sink_ = 0;
  const std::string error = writer_.finish();
  if (error.empty()) return status;
  std::fprintf(stderr, "leapway: --trace %s: %s\n", platform::shownText(file_, 300).c_str(), platform::printableText(error).c_str());
  return status == 0 ? 1 : status;
}

void RunTrace::frameEnded() {
  nlohmann::ordered_json line;
  line["type"] = "frame";
  line["frame"] = engine_.clock().frameCount();
  line["scene"] = engine_.sceneName();
  line["time"] = engine_.clock().time();
  line["timeScale"] = engine_.clock().timeScale();
  trace::addTraceState(engine_, watch_, line);
  writer_.frameLine(line);
}

}  // namespace app
