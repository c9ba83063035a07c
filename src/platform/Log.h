#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class LogLevel { Info, Error };

const char* logLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

// The game's diagnostic log. Lines go to every sink in the order the sinks were added;
// the log also keeps every line so that tests can read them back.
class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  void info(std::string_view text) { write(LogLevel::Info, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }
  void write(LogLevel level, std::string_view text);

  // Returns an id for removeSink; a sink must be removed before what it refers to goes away.
  int addSink(Sink sink) {
    sinks_.push_back({nextSinkId_, std::move(sink)});
    return nextSinkId_++;
  }
  void removeSink(int id) { std::erase_if(sinks_, [id](const auto& s) { return s.first == id; }); }
  void echoToStderr(bool echo) { echo_ = echo; }

  const std::vector<LogLine>& lines() const { return lines_; }
  // Texts of the lines that start with `prefix`, in order; handy for tests.
  std::vector<std::string> linesStartingWith(std::string_view prefix) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  std::vector<std::pair<int, Sink>> sinks_;
  int nextSinkId_ = 1;
  bool echo_ = false;
};

}  // namespace platform
