// The coins across deaths and levels, played through two small levels headless: the game total rolls
// back to the last completed level at each death, and the game-over records take that total.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "level/LevelTestContent.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Trace.h"

using namespace testing_support;

namespace {

// The runner at 0, coins along the way, a gap from 12 to 14.5, the end point at 20.
std::string smallLevel(const std::vector<float>& coinXs) {
  std::string coins;
  for (std::size_t i = 0; i < coinXs.size(); ++i)
    coins += fmt::format(R"({{"name": "Coin {}", "template": "TestCoin", "position": [{}, 0.6]}},)", i, coinXs[i]);
  LevelScene s;
  s.startX = 1;
  s.endX = 20;
  s.grounds = {{4, 0, 16}, {22.5f, 0, 16}};
  s.extraObjects = coins;
  return s.json();
}

TEST(CoinsAcrossDeaths, TheTotalRollsBackToTheLastCompletedLevelAndTheRecordsTakeIt) {
  TempDir dir;
  const auto content = dir.path() / "content";
  std::filesystem::create_directories(content);
  for (const char* folder : {"templates", "skeletons", "sounds"})
    std::filesystem::copy(std::filesystem::path(LEAPWAY_CONTENT_DIR) / folder, content / folder, std::filesystem::copy_options::recursive);
  dir.write("content/templates/TestCoin.json", kCoinTemplate);
  dir.write("content/scenes/Level-1.json", smallLevel({4, 5, 6, 16, 17}));
  for (const char* variant : {"Level-2", "Level-2b"}) dir.write(std::string("content/scenes/") + variant + ".json", smallLevel({5, 6}));
  // Level 1: three coins, no jump at the gap (a death), R; then the three, a jump and two more; then "2"
  // for level 2. Level 2: two coins and a death, R, two coins and the last death.
  const auto input = dir.write("input.json", R"([
    {"frame": 140, "key": "R", "state": "down"}, {"frame": 141, "key": "R", "state": "up"},
    {"frame": 216, "button": "Jump", "state": "down"}, {"frame": 228, "button": "Jump", "state": "up"},
    {"frame": 320, "key": "2", "state": "down"}, {"frame": 321, "key": "2", "state": "up"},
    {"frame": 560, "key": "R", "state": "down"}, {"frame": 561, "key": "R", "state": "up"}])");
  const auto trace = (dir.path() / "t.jsonl").string();
  auto r = runLeapway("--headless --dev --scene Level-1 --frames 900 --seed 1 --content '" + content.string() +
                      "' --data-dir '" + (dir.path() / "data").string() + "' --input '" + input.string() + "' --trace '" +
                      trace + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  const Trace t = Trace::read(trace);
  auto player = [&](int frame) { return t.frame(frame)["Player"]; };

  const int firstDeath = t.firstFrame([](auto& f) { return f["Player"]["numOfLives"] == 2; });
  ASSERT_GT(firstDeath, 0);
  EXPECT_EQ(player(firstDeath - 1)["totalCoins"], 30);
  EXPECT_EQ(player(firstDeath)["totalCoins"], 0);
  EXPECT_EQ(player(firstDeath)["numOfCoins"], 30) << "the attempt's coins wait for the retry";
  EXPECT_EQ(player(141)["numOfCoins"], 0);

  const int completed = t.firstFrame([](auto& f) { return f["LevelManager"]["levelComplete"] == true; });
  ASSERT_GT(completed, 140);
  EXPECT_EQ(player(completed)["lastTotalCoins"], 50);

  const int onLevel2 = t.firstFrame([](auto& f) { return f["scene"].template get<std::string>().rfind("Level-2", 0) == 0; });
  ASSERT_GT(onLevel2, 320);
  EXPECT_EQ(player(onLevel2)["currentLvl"], 2);
  const int secondDeath = t.firstFrame([](auto& f) { return f["Player"]["numOfLives"] == 1; });
  EXPECT_EQ(player(secondDeath - 1)["totalCoins"], 70);
  EXPECT_EQ(player(secondDeath)["totalCoins"], 50);

  const auto& last = t.frames.back();
  EXPECT_EQ(last["Player"]["numOfLives"], 0);
  EXPECT_EQ(last["Player"]["totalCoins"], 50);
  EXPECT_TRUE(last["LevelManager"]["gameOver"].get<bool>());

  std::ifstream prefs(dir.path() / "data" / "prefs.json");
  const auto stored = nlohmann::json::parse(prefs);
  EXPECT_EQ(stored["ints"]["highscore"], 50);
  EXPECT_EQ(stored["ints"]["highlvl"], 2);
}

}  // namespace
