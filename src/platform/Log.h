#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Recycler.h"

namespace platform {

enum class LogLevel { Info, Error };

const char* logLevelName(LogLevel level);

// `text` with its control characters written out ("\n", "\t", "\x1b"), so that text from outside
// (a server's answer, a name in a file) cannot move the cursor, recolour or clear a terminal.
std::string printableText(std::string_view text);

// Names and values from outside are shown in messages up to this many bytes.
inline constexpr std::size_t kMostShownBytes = 100;

// `text` as a message shows it: printable, and past `most` bytes cut (never inside a UTF-8 letter) with
// its whole length said, "abcd… (10485760 bytes)", so that a huge name or answer can neither flood
// the log nor take long to report.
std::string shownText(std::string_view text, std::size_t most = kMostShownBytes);
// The same in double quotes: "abcd…" (10485760 bytes).
std::string quotedText(std::string_view text, std::size_t most = kMostShownBytes);

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

// The game's diagnostic log. Lines go to every sink in the order the sinks were added;
// the log also keeps its latest lines (a bounded window, so a long session does not grow) so that
// tests can read them back and a sink added late can be given what came before it. The window's
// lines are made with room for a usual line when the first is logged, and a line pushed out of the
// window lends its memory to the next, so that logging in the middle of a level allocates nothing.
class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;
  using Lines = std::deque<LogLine, Recycling<LogLine>>;
  static constexpr std::size_t kLinesKept = 1000;
  static constexpr std::size_t kLineRoom = 120;  // characters

  void info(std::string_view text) { write(LogLevel::Info, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }
  void write(LogLevel level, std::string_view text);

  // Returns an id for removeSink; a sink must be removed before what it refers to goes away.
  int addSink(Sink sink) {
    sinks_.push_back({nextSinkId_, std::move(sink)});
    return nextSinkId_++;
  }
  // The same, after first giving the sink the kept lines of level `from` and above: a run's outputs see
  // what was logged while the run was being set up (a preference file moved aside, say).
  int addSinkWithHistory(Sink sink, LogLevel from = LogLevel::Info) {
    for (const auto& line : lines_)
      if (line.level >= from) sink(line);
    return addSink(std::move(sink));
  }
  void removeSink(int id) { std::erase_if(sinks_, [id](const auto& s) { return s.first == id; }); }
  void echoToStderr(bool echo) { echo_ = echo; }

  const Lines& lines() const { return lines_; }
  // Texts of the lines that start with `prefix`, in order; handy for tests.
  std::vector<std::string> linesStartingWith(std::string_view prefix) const;
  void clear();

 private:
  LogLine& nextLine();

  Lines lines_;
  std::vector<LogLine> spare_;  // lines made, not yet in the window
  // The line being given to the sinks, one for each sink that logs in turn (a deque: an inner one
  // leaves the outer ones in place).
  std::deque<LogLine> sending_;
  std::size_t depth_ = 0;
  std::vector<std::pair<int, Sink>> sinks_;
  int nextSinkId_ = 1;
  bool echo_ = false;
};

}  // namespace platform
