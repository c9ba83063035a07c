// One game played headless from Level-1 through three falls and the game over to the restart, the way a
// player does it: Jump on the retry prompt, the Restart button of the game-over menu.
#include <gtest/gtest.h>

#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Trace.h"

using namespace testing_support;

namespace {

TEST(WholeGame, ThreeFallsEndTheGameAndRestartGoesBackToLevel1WithThreeLives) {
  TempDir dir;
  // The runner falls into the first pond 230 frames after each start. "Jump" 2.2 s after a fall retries; the
  // reset comes 1.2 s later. After the third fall the game-over menu opens; its main button restarts.
  std::string events;
  int death = 230;
  for (int retry = 0; retry < 2; ++retry) {
    const int press = death + 132;
    events += "{\"frame\": " + std::to_string(press) + ", \"button\": \"Jump\", \"state\": \"down\"},";
    events += "{\"frame\": " + std::to_string(press + 1) + ", \"button\": \"Jump\", \"state\": \"up\"},";
    death = press + 72 + 230;
  }
  const int click = death + 200;
  events += "{\"frame\": " + std::to_string(click) + ", \"mouse\": 0, \"state\": \"down\", \"x\": 640, \"y\": 572},";
  events += "{\"frame\": " + std::to_string(click + 1) + ", \"mouse\": 0, \"state\": \"up\", \"x\": 640, \"y\": 572}";
  const auto input = dir.write("game.json", "[" + events + "]");
  const auto trace = (dir.path() / "t.jsonl").string();
  auto r = runLeapway("--headless --scene Level-1 --frames " + std::to_string(click + 160) + " --seed 3 --input '" +
                      input.string() + "' --trace '" + trace + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  const Trace t = Trace::read(trace);

  const int lastDeath = t.firstFrame([](auto& f) { return f["Player"]["numOfLives"] == 0; });
  ASSERT_GT(lastDeath, 0) << "three lives lost";
  EXPECT_EQ(t.frame(lastDeath)["HUD"]["lifeIcons"], 0);
  EXPECT_FALSE(t.frame(lastDeath)["HUD"]["retryShown"].get<bool>());
  EXPECT_TRUE(t.frame(lastDeath)["LevelManager"]["gameOver"].get<bool>());

  const int menuOpened = t.firstFrame([](auto& f) { return f["HUD"].is_object() && f["HUD"]["menu"] == "gameOver"; });
  ASSERT_GT(menuOpened, lastDeath);
  EXPECT_NEAR((menuOpened - lastDeath) / 60.0, 2.2, 1.5 / 60) << "1 s, then the 1.2 s transition";
  EXPECT_EQ(t.frame(menuOpened)["timeScale"], 1.0) << "the game-over menu keeps the clock running";

  const auto& last = t.frames.back();
  EXPECT_EQ(last["scene"], "Level-1");
  EXPECT_EQ(last["Player"]["numOfLives"], 3);
  EXPECT_EQ(last["Player"]["currentLvl"], 1);
  EXPECT_FALSE(last["LevelManager"]["gameOver"].get<bool>());
  EXPECT_FALSE(last["HUD"]["menuOpen"].get<bool>());
  EXPECT_EQ(last["HUD"]["lifeIcons"], 3);
}

}  // namespace
