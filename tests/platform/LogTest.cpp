// The log's window of latest lines, and sinks that log in turn.
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"

using namespace platform;

namespace {

TEST(Log, KeepsTheLatestLinesOfAnyLengthAndTellsEachSinkItsOwnLine) {
  Log log;
  std::vector<std::string> told;
  log.addSink([&](const LogLine& line) {
    told.push_back(line.text);
    // The answer reaches this sink too, but its text is not "ping", so the nesting stops there.
    // The outer text is copied before the nested call.
    if (line.text == "ping") log.info("pong, a line long enough not to fit in the room of the line it answers");
  });
  log.info("ping");
  EXPECT_EQ(told, (std::vector<std::string>{"ping", "pong, a line long enough not to fit in the room of the line it answers"}));

  log.clear();
  const std::string longLine(3 * Log::kLineRoom, 'x');
  for (std::size_t i = 0; i < Log::kLinesKept + 5; ++i) log.info(i == Log::kLinesKept ? longLine : std::to_string(i));
  ASSERT_EQ(log.lines().size(), Log::kLinesKept);
  EXPECT_EQ(log.lines().front().text, "5");
  EXPECT_EQ(log.lines()[Log::kLinesKept - 5].text, longLine);
  EXPECT_EQ(log.lines().back().text, std::to_string(Log::kLinesKept + 4));

  log.clear();
  EXPECT_TRUE(log.lines().empty());
  log.error("after");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.lines()[0].text, "after");
}

}  // namespace
