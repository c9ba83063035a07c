#include "app/HeadlessRun.h"

#include <cstdio>

#include "platform/Engine.h"
#include "platform/headless/ScriptedFrame.h"

namespace app {

HeadlessRun::HeadlessRun(platform::Engine& engine, const Options& options) : engine_(engine), options_(options) {
  if (!options.inputFile.empty()) input_ = platform::InputScript::load(options.inputFile, &engine_.input());
  // Errors also reach the terminal, with what was logged while the run was set up, such as a
  // preference file moved aside; the trace has everything.
  sinks_.push_back(engine_.log().addSinkWithHistory([](const platform::LogLine& line) {
    if (line.level == platform::LogLevel::Error) std::fprintf(stderr, "%s\n", line.text.c_str());
  }));
}

HeadlessRun::~HeadlessRun() {
  for (int id : sinks_) engine_.log().removeSink(id);
}

void HeadlessRun::runFrame(platform::Engine& engine, const platform::InputScript& input, int frame) {
  platform::runScriptedFrame(engine, input, frame);
}

int HeadlessRun::run(const std::string& scene) {
  engine_.log().info("No sound device (headless run): playing silently");
  if (!options_.traceFile.empty()) trace_ = std::make_unique<RunTrace>(engine_, options_.traceFile, options_.watch);
  const int status = play(scene);
  return trace_ ? trace_->finish(status) : status;
}

int HeadlessRun::play(const std::string& scene) {
  engine_.loadSceneNow(scene);
  for (int frame = 1; frame <= options_.frames; ++frame) {
    runFrame(engine_, input_, frame);
    if (engine_.failed()) return 2;
    if (trace_) {
      trace_->frameEnded();
      if (trace_->failed()) break;  // said by finish(): frames nobody can read are not worth running
    }
    if (engine_.quitRequested()) break;
  }
  return 0;
}

}  // namespace app
