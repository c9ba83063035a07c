#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace platform {

// Writes a run as JSON lines: one line per log line and one per frame, so that behaviour can be
// checked from outside. The same run gives the same bytes.
//   {"type":"log","frame":12,"time":0.2,"level":"info","text":"Got lvl: 1"}
//   {"type":"frame","frame":12,"scene":"Level-1","time":0.2,"timeScale":1.0,...}
// The file takes its place when the run ends (finish()), as every file the game writes does (OutputFile).
class TraceWriter {
 public:
  // Throws OutputFailure when the file cannot be written.
  explicit TraceWriter(const std::filesystem::path& file) : out_(file) {}

  void logLine(int frame, double time, const LogLine& line);
  void frameLine(const nlohmann::ordered_json& line);
  // True once a line could not be written (a full disk): the rest of the run is not traced.
  bool failed() const { return out_.failed(); }
  // Puts the file in place; "" or why it could not be written.
  std::string finish() { return out_.finish(); }

 private:
  void write(const nlohmann::ordered_json& line);
  OutputFile out_;
};

}  // namespace platform
