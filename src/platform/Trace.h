#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace platform {

// Writes a run as JSON lines: one line per log line and one per frame, so that behaviour can be
// checked from outside. The same run gives the same bytes.
//   {"type":"log","frame":12,"time":0.2,"level":"info","text":"Got lvl: 1"}
//   {"type":"frame","frame":12,"scene":"Level-1","time":0.2,"timeScale":1.0,...}
class TraceWriter {
 public:
  // Throws std::runtime_error when the file cannot be written.
  explicit TraceWriter(const std::filesystem::path& file);

  void logLine(int frame, double time, const LogLine& line);
  void frameLine(const nlohmann::ordered_json& line);

 private:
  void write(const nlohmann::ordered_json& line);
  std::ofstream out_;
};

}  // namespace platform
