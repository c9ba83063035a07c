// Whole levels played headless through the program, checked through their traces.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/CameraBand.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Trace.h"

using testing_support::runLeapway;
using testing_support::TempDir;
using testing_support::Trace;

namespace {

// The coins a level holds, from the coin manager's "Currently N Coins" line.
int coinsOfLevel(const Trace& t) {
  for (const auto& line : t.logs) {
    const std::string text = line.value("text", "");
    if (text.rfind("Currently ", 0) == 0) return std::stoi(text.substr(10));
  }
  return -1;
}

// How long each walker and flyer was on screen before it reached the runner (stomped or touching), in
// seconds. The view is the narrowest a phone gives, 16:9: the camera's half height is 5.5 units.
std::vector<double> secondsInViewBeforeMeeting(const Trace& t) {
  constexpr double halfWidth = 5.5 * 16 / 9;
  std::vector<double> out;
  const auto& first = t.frames.front()["enemies"];
  for (std::size_t i = 0; i < first.size(); ++i) {
    const std::string name = first[i]["name"];
    if (name != "Enemy-Walker" && name != "Enemy-Flyer") continue;
    int seen = 0;
    for (const auto& f : t.frames) {
      const auto& e = f["enemies"][i];
      const double x = e["position"][0];
      if (!seen && x - 0.6 < f["camera"]["position"][0].get<double>() + halfWidth) seen = f["frame"];
      if (e["isDead"].get<bool>() || x - f["player"]["position"][0].get<double>() < 0.8) {
        out.push_back(seen ? (f["frame"].get<int>() - seen) / 60.0 : 0.0);
        break;
      }
    }
  }
  return out;
}

struct LevelRun {
  const char* level;     // the scene's name after "Level-"
  bool everyCoin;        // the input picks up every coin (false for coins laid out at random)
  bool closing = false;  // the game's last level: the rocket, the you-won screen, its button to the tally
};

void PrintTo(const LevelRun& r, std::ostream* os) { *os << "Level-" << r.level; }

class HeadlessLevel : public ::testing::TestWithParam<LevelRun> {};

// Each input is a perfect run: every coin, every enemy on the way stomped or jumped, no life lost.
TEST_P(HeadlessLevel, IsCompletedWithTheRightJumps) {
  TempDir dir;
  const auto trace = (dir.path() / "t.jsonl").string();
  const std::string level = GetParam().level;
  auto r = runLeapway("--headless --scene Level-" + level + " --frames 2900 --seed 3 --input '" LEAPWAY_TEST_FIXTURES "/level" +
                      level + "-complete.json' --trace '" + trace + "' --watch YouWonScreen");
  ASSERT_EQ(r.status, 0) << r.output;
  const Trace t = Trace::read(trace);
  const int started = t.firstFrame([](auto& f) { return f["LevelManager"]["levelStarted"].template get<bool>(); });
  const int completed = t.firstFrame([](auto& f) { return f["LevelManager"]["levelComplete"].template get<bool>(); });
  const int ended = t.firstFrame([](auto& f) { return f["LevelManager"]["endShown"] == true; });
  EXPECT_GT(started, 0);
  EXPECT_GT(completed, started);
  EXPECT_GT(ended, completed);
  const double seconds = (completed - started) / 60.0;
  EXPECT_GE(seconds, 25.0) << "a level is 25 to 45 seconds of running";
  EXPECT_LE(seconds, 45.0);
  const int youWon = t.firstFrame([](auto& f) { return !f["watch"]["YouWonScreen"].is_null(); });
  if (GetParam().closing) {
    // The runner boards the rocket, the camera follows it up, and the you-won screen's button opens the tally.
    EXPECT_GT(youWon, completed);
    EXPECT_GT(ended, youWon);
    EXPECT_EQ(t.frame(ended)["camera"]["follow"], "Camera Mark");
  } else {
    EXPECT_EQ(youWon, 0);
    EXPECT_EQ(t.frame(ended)["camera"]["follow"], "End");
    // However the runner crossed the line, the camera has settled on the ground it stands on (at 0).
    const double settledY = t.frame(ended + 60)["camera"]["position"][1];
    EXPECT_NEAR(settledY, (0.5 - 0.36) * 11, 0.05);
  }
  const auto& last = t.frames.back();
  EXPECT_EQ(last["Player"]["numOfLives"], 3);
  EXPECT_FALSE(last["Player"]["isDead"].get<bool>());
  // The runner stands still at the end screen.
  EXPECT_EQ(last["player"]["position"], t.frame(ended + 10)["player"]["position"]);
  // And it stomped its way there: some enemy of the level is dead.
  int stomped = 0;
  for (const auto& e : last["enemies"]) stomped += e["isDead"].get<bool>() ? 1 : 0;
  EXPECT_GT(stomped, 0);
  // A perfect run fills the tally to its top tier.
  if (GetParam().everyCoin) { EXPECT_EQ(last["Player"]["numOfCoins"].get<int>(), 10 * coinsOfLevel(t)); }
  EXPECT_EQ(last["HUD"]["tallyTier"], 3);
  // The camera keeps the runner in the band around the view's middle all the way.
  EXPECT_EQ(testing_support::framesOutOfTheBand(t), std::vector<int>{});
  // Every walker and flyer shows up a second or more before it meets the runner.
  for (double s : secondsInViewBeforeMeeting(t)) EXPECT_GE(s, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Levels, HeadlessLevel,
                         ::testing::Values(LevelRun{"1", true}, LevelRun{"2", true}, LevelRun{"2b", true}, LevelRun{"3", true},
                                           LevelRun{"4", true}, LevelRun{"4b", true}, LevelRun{"5", true}, LevelRun{"5b", true},
                                           LevelRun{"5c", true}, LevelRun{"6", true}, LevelRun{"7", true}, LevelRun{"8", true},
                                           LevelRun{"8b", true}, LevelRun{"9", true}, LevelRun{"10", true, true}));

// A good run that goes for none of the high bonus coins, with its jumps a few frames early or late, still
// earns the middle tier.
class GoodRun : public ::testing::TestWithParam<const char*> {};

TEST_P(GoodRun, EarnsTheMiddleTier) {
  TempDir dir;
  const auto trace = (dir.path() / "t.jsonl").string();
  const std::string level = GetParam();
  auto r = runLeapway("--headless --scene Level-" + level + " --frames 2900 --seed 3 --input '" LEAPWAY_TEST_FIXTURES "/level" +
                      level + "-good.json' --trace '" + trace + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  const Trace t = Trace::read(trace);
  const auto& last = t.frames.back();
  EXPECT_EQ(last["Player"]["numOfLives"], 3);
  EXPECT_LT(last["Player"]["numOfCoins"].get<int>(), 10 * coinsOfLevel(t));
  EXPECT_EQ(last["HUD"]["tallyTier"], 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, GoodRun, ::testing::Values("1", "5", "9"));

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
  EXPECT_GT(atDeath["player"]["position"][0].get<double>(), 32.0) << "past the ground before the first pond";
  EXPECT_LT(atDeath["player"]["position"][0].get<double>(), 35.0) << "down in the first pond";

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
