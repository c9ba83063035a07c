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
  // Throws platform::OutputFailure when the file cannot be written.
  RunTrace(platform::Engine& engine, const std::string& file, const std::vector<std::string>& watch);
  ~RunTrace();
  RunTrace(const RunTrace&) = delete;
  RunTrace& operator=(const RunTrace&) = delete;

  // After each frame has run.
  void frameEnded();
  // True once the file could not take a line (a full disk): a run stops there.
  bool failed() const { return writer_.failed(); }
  // Puts the trace in place at the end of a run that ended with `status`. Returns the status, or 1
  // when the trace could not be written, which is then said on stderr.
  int finish(int status);

 private:
  platform::Engine& engine_;
  std::string file_;
  const std::vector<std::string>& watch_;
  platform::TraceWriter writer_;
  int sink_ = 0;
};

}  // namespace app
