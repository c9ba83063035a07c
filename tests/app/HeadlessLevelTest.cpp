// Whole levels played headless through the program, checked through their traces.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Trace.h"

using testing_support::runLeapway;
using testing_support::TempDir;
using testing_support::Trace;

namespace {

class HeadlessLevel : public ::testing::TestWithParam<const char*> {};

TEST_P(HeadlessLevel, IsCompletedWithTheRightJumps) {
  TempDir dir;
  const auto trace = (dir.path() / "t.jsonl").string();
  const std::string level = GetParam();
  auto r = runLeapway("--headless --scene Level-" + level + " --frames 1400 --seed 3 --input '" LEAPWAY_TEST_FIXTURES "/level" +
                      level + "-complete.json' --trace '" + trace + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  const Trace t = Trace::read(trace);
  const int started = t.firstFrame([](auto& f) { return f["LevelManager"]["levelStarted"].template get<bool>(); });
  const int completed = t.firstFrame([](auto& f) { return f["LevelManager"]["levelComplete"].template get<bool>(); });
  const int ended = t.firstFrame([](auto& f) { return f["LevelManager"]["endShown"] == true; });
  EXPECT_GT(started, 0);
  EXPECT_GT(completed, started);
  EXPECT_GT(ended, completed);
  EXPECT_EQ(t.frame(ended)["camera"]["follow"], "End");
  EXPECT_EQ(t.frames.back()["Player"]["numOfLives"], 3);
  EXPECT_FALSE(t.frames.back()["Player"]["isDead"].get<bool>());
  // The runner stands still at the end screen.
  EXPECT_EQ(t.frames.back()["player"]["position"], t.frame(ended + 10)["player"]["position"]);
  // And it stomped its way there: some enemy of the level is dead.
  int stomped = 0;
  for (const auto& e : t.frames.back()["enemies"]) stomped += e["isDead"].get<bool>() ? 1 : 0;
  EXPECT_GT(stomped, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, HeadlessLevel, ::testing::Values("1", "2", "2b", "3"));

TEST(HeadlessRetry, WithoutInputTheRunnerFallsIntoTheFirstGapAndRetriesWithR) {
  TempDir dir;
  const auto trace = (dir.path() / "t.jsonl").string();
  const auto input = dir.write("retry.json", R"([{"frame": 240, "key": "R", "state": "down"}, {"frame": 241, "key": "R", "state": "up"}])");
  auto r = runLeapway("--headless --dev --scene Level-1 --frames 300 --seed 3 --input '" + input.string() +
                      "' --trace '" + trace + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  const Trace t = Trace::read(trace);
  const int died = t.firstFrame([](auto& f) { return f["Player"]["isDead"].template get<bool>(); });
  ASSERT_GT(died, 0);
  ASSERT_LT(died, 240);
  const auto& atDeath = t.frame(died);
  EXPECT_EQ(atDeath["Player"]["numOfLives"], 2);
  EXPECT_LT(atDeath["player"]["position"][1].get<double>(), -5.0);
  EXPECT_GT(atDeath["player"]["position"][0].get<double>(), 20.0) << "past the first piece of ground";
  EXPECT_LT(atDeath["player"]["position"][0].get<double>(), 23.0) << "in the first gap";

  const auto& afterRetry = t.frame(240);
  EXPECT_FALSE(afterRetry["Player"]["isDead"].get<bool>());
  EXPECT_EQ(afterRetry["Player"]["numOfLives"], 2);
  EXPECT_FALSE(afterRetry["LevelManager"]["levelStarted"].get<bool>());
  EXPECT_LT(afterRetry["player"]["position"][0].get<double>(), 0.5) << "back at the start";
  EXPECT_EQ(afterRetry["player"]["animation"], "002_run");
  EXPECT_TRUE(t.frames.back()["Player"]["devMode"].get<bool>());
}

TEST(HeadlessWatch, GivesAnObjectsWorldPlaceScaleRotationAndText) {
  TempDir dir;
  dir.write("scenes/W.json", R"({"format": 1, "objects": [
    {"name": "Arm", "position": [2, 1], "rotation": 30, "scale": [2, 3], "children": [
      {"name": "Hand", "position": [1, 0], "rotation": 15, "scale": -1, "components": [{"type": "UIText"}]}]}]})");
  const auto trace = (dir.path() / "t.jsonl").string();
  auto r = runLeapway("--headless --content '" + dir.path().string() + "' --scene W --frames 1 --trace '" + trace +
                      "' --watch Arm --watch Hand --watch Nobody");
  ASSERT_EQ(r.status, 0) << r.output;
  const Trace t = Trace::read(trace);
  const auto& watch = t.frame(1)["watch"];
  EXPECT_EQ(watch["Arm"], nlohmann::json::parse(R"({"position": [2, 1, 0], "active": true, "scale": [2, 3, 1], "rotation": 30})"));
  const auto& hand = watch["Hand"];
  EXPECT_NEAR(hand["position"][0].get<double>(), 2 + 2 * std::cos(std::numbers::pi / 6), 1e-5);
  EXPECT_NEAR(hand["position"][1].get<double>(), 2.0, 1e-5);
  EXPECT_EQ(hand["scale"], nlohmann::json::parse("[-2, -3, -1]"));
  EXPECT_EQ(hand["rotation"], 45.0);
  EXPECT_EQ(hand["text"], "");
  EXPECT_TRUE(watch["Nobody"].is_null());
}

}  // namespace
