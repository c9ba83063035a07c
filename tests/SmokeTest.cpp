/*
 * Checks that a log keeps its lines in the order written.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"

TEST(Log, KeepsLinesInOrder) {
  platform::Log log;
  log.info("a");
  log.error("b");
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[1].level, platform::LogLevel::Error);
}
