/*
 * Keeps a bounded window of recent log lines, passes each new one to stderr (if echoing) and to
 * the sinks, and makes foreign text fit for a one-line message. Line buffers go round between
 * lines_ and spare_, so that their memory is used again. A sink may itself write to the log, which
 * is why write sends from a separate copy for each level of nesting.
 */
#include "platform/Log.h"

#include <cstdio>

#include <fmt/format.h>

namespace platform {

const char* logLevelName(LogLevel level) { return level == LogLevel::Info ? "info" : "error"; }

std::string printableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass unchanged, which keeps UTF-8 letters whole; an escape character
    // becomes \x1b. Backslashes are not doubled, so the result cannot be turned back for certain.
    if (byte >= 0x20 && byte != 0x7f) out += c;
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else out += fmt::format("\\x{:02x}", byte);
  }
  return out;
}

namespace {
// How much of `text` is shown: all of it, or its first bytes up to `most`, not cutting a UTF-8 letter.
std::size_t shownBytes(std::string_view text, std::size_t most) {
  if (text.size() <= most) return text.size();
  // Steps back over continuation bytes: "aé" is 61 C3 A9, so with most = 2 the cut falls on A9 and
  // moves to 1, leaving "a".
  std::size_t cut = most;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}
}  // namespace

// The limit counts bytes before escaping, so the result can be longer than most; the size given is
// that of the whole text.
std::string shownText(std::string_view text, std::size_t most) {
  const std::size_t shown = shownBytes(text, most);
  if (shown == text.size()) return printableText(text);
  return fmt::format("{}\u2026 ({} bytes)", printableText(text.substr(0, shown)), text.size());
}

// The ellipsis stands inside the quotes and the size outside. Quotes within the text are not
// escaped.
std::string quotedText(std::string_view text, std::size_t most) {
  const std::size_t shown = shownBytes(text, most);
  if (shown == text.size()) return fmt::format("\"{}\"", printableText(text));
  return fmt::format("\"{}\u2026\" ({} bytes)", printableText(text.substr(0, shown)), text.size());
}

// The line returned may still hold an old level and text, so the caller must set both.
LogLine& Log::nextLine() {
  if (lines_.empty() && spare_.empty()) {
    spare_.resize(kLinesKept);
    for (LogLine& line : spare_) line.text.reserve(kLineRoom);
  }
  LogLine line;
  // Once the window is full, the oldest line gives up its buffer to the newest.
  if (lines_.size() == kLinesKept) {
    line = std::move(lines_.front());
    lines_.pop_front();
  } else if (!spare_.empty()) {
    line = std::move(spare_.back());
    spare_.pop_back();
  }
  return lines_.emplace_back(std::move(line));
}

void Log::write(LogLevel level, std::string_view text) {
  LogLine& kept = nextLine();
  kept.level = level;
  kept.text.assign(text);
  // A copy for the sinks: a sink that logs may push this one out of the window.
  if (depth_ == sending_.size()) sending_.emplace_back().text.reserve(kLineRoom);
  // A write from within a sink takes the next slot, so the outer line stays intact for the sinks
  // still to come. This relies on sending_ keeping references valid when it grows.
  LogLine& line = sending_[depth_++];
  line.level = level;
  line.text.assign(text);
  if (echo_) std::fprintf(stderr, "[%s] %s\n", logLevelName(level), line.text.c_str());
  try {
    for (auto& [id, sink] : sinks_) sink(line);
  } catch (...) {
    // Without this a throwing sink would leave its slot taken for good.
    --depth_;
    throw;
  }
  --depth_;
}

void Log::clear() {
  // The buffers go back to spare_, so nextLine need not set up new ones.
  for (LogLine& line : lines_) spare_.push_back(std::move(line));
  lines_.clear();
}

// A line shorter than the prefix does not match; an empty prefix matches every line.
std::vector<std::string> Log::linesStartingWith(std::string_view prefix) const {
  std::vector<std::string> out;
  for (const auto& line : lines_)
    if (std::string_view(line.text).substr(0, prefix.size()) == prefix) out.push_back(line.text);
  return out;
}

}  // namespace platform
