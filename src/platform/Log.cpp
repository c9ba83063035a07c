#include "platform/Log.h"

#include <cstdio>

namespace platform {

const char* logLevelName(LogLevel level) { return level == LogLevel::Info ? "info" : "error"; }

void Log::write(LogLevel level, std::string_view text) {
  lines_.push_back({level, std::string(text)});
  const LogLine& line = lines_.back();
  if (echo_) std::fprintf(stderr, "[%s] %s\n", logLevelName(level), line.text.c_str());
  for (auto& [id, sink] : sinks_) sink(line);
}

std::vector<std::string> Log::linesStartingWith(std::string_view prefix) const {
  std::vector<std::string> out;
  for (const auto& line : lines_)
    if (std::string_view(line.text).substr(0, prefix.size()) == prefix) out.push_back(line.text);
  return out;
}

}  // namespace platform
