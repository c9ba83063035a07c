#include "platform/Trace.h"

#include <stdexcept>

namespace platform {

void TraceWriter::logLine(int frame, double time, const LogLine& line) {
  // The ordered type writes keys in the order they are assigned here.
  nlohmann::ordered_json j;
  j["type"] = "log";
  j["frame"] = frame;
  j["time"] = time;
  j["level"] = logLevelName(line.level);
  j["text"] = line.text;
  write(j);
}

void TraceWriter::frameLine(const nlohmann::ordered_json& line) { write(line); }

void TraceWriter::write(const nlohmann::ordered_json& line) {
  // Invalid UTF-8 in a log text is replaced rather than stopping the trace.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  text += '\n';
  out_.write(text);
}

}  // namespace platform
