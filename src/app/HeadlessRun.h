#pragma once
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/RunTrace.h"
#include "platform/headless/InputScript.h"
#include "platform/headless/ScriptedFrame.h"

namespace platform {
class Engine;
}

namespace app {

// A run without a window or sound: a fixed 1/60 s per frame, scripted input, an optional trace.
class HeadlessRun {
 public:
  static constexpr double kFrameDelta = platform::kScriptedFrameDelta;

  // Throws ContentFailure for a bad input file.
  HeadlessRun(platform::Engine& engine, const Options& options);
  ~HeadlessRun();
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;
  // Runs the frames; returns the exit status (2 when the content fails on the way, 1 when the trace
  // cannot be written to the end). Throws platform::OutputFailure for a trace it cannot start.
  int run(const std::string& scene);

  // One frame as every headless run plays it: the frame's scripted input, then the frame.
  static void runFrame(platform::Engine& engine, const platform::InputScript& input, int frame);

 private:
  int play(const std::string& scene);

  platform::Engine& engine_;
  const Options& options_;
  platform::InputScript input_;
  std::unique_ptr<RunTrace> trace_;
  std::vector<int> sinks_;
};

}  // namespace app
