#pragma once
#include <string>
#include <vector>

#include "platform/Trace.h"

namespace platform {
class Engine;
}

namespace app {

// The trace of a run (`--trace FILE`): a line for every log line and one at the end of every frame.
// Made just before the first scene loads, so that what a back end logs while it opens its window
// and devices stays out, and a windowed run traces exactly as its replay without a window does.
class RunTrace {
 public:
  // Throws std::runtime_error when the file cannot be written.
  RunTrace(platform::Engine& engine, const std::string& file, const std::vector<std::string>& watch);
  ~RunTrace();
  RunTrace(const RunTrace&) = delete;
  RunTrace& operator=(const RunTrace&) = delete;

  // After each frame has run.
  void frameEnded();

 private:
  platform::Engine& engine_;
  const std::vector<std::string>& watch_;
  platform::TraceWriter writer_;
  int sink_ = 0;
};

}  // namespace app
