// A level that names a scene that is not there (a developer key, a catalogue entry, a button) goes on
// playing: one error line names the scene, the screen uncovers and the level keeps its number.
// A missing first scene at start-up is the command line's business (status 2, CommandLineTest).
#include <gtest/gtest.h>

#include "game/GameSettings.h"
#include "game/LevelManager.h"
#include "game/SceneTransition.h"
#include "player/PlayerTestWorld.h"

using game::Player;
using testing_support::LevelScene;
using testing_support::PlayerTestWorld;

namespace {

TEST(MissingScene, ADeveloperKeyToAMissingLevelKeepsTheLevelRunning) {
  PlayerTestWorld w;
  game::GameSettings::devOverride = true;
  Player::currentLvl = 2;
  LevelScene level;
  level.grounds = {{0, 0, 32}, {32, 0, 32}, {64, 0, 32}};
  w.useGameContent();
  w.scene("Level-2", level.json());
  w.load("Level-2");
  w.frames(5);
  const std::size_t linesBefore = w.engine->log().lines().size();

  w.frame([](platform::Input& in) { in.pressKey(platform::keyFromName("4")); });
  w.frame([](platform::Input& in) { in.releaseKey(platform::keyFromName("4")); });
  w.frames(80);  // the 1.2 s transition, the refused load, and a little more

  EXPECT_FALSE(w.engine->failed());
  EXPECT_EQ(w.engine->sceneName(), "Level-2");
  int errors = 0;
  for (std::size_t i = linesBefore; i < w.engine->log().lines().size(); ++i) {
    const auto& line = w.engine->log().lines()[i];
    if (line.level != platform::LogLevel::Error) continue;
    ++errors;
    EXPECT_NE(line.text.find("\"Level-4"), std::string::npos) << line.text;
  }
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(Player::currentLvl, 2) << "the level keeps its own number";
  EXPECT_EQ(game::SceneTransition::getInstance()->transition->lastTrigger(), "in") << "the screen uncovers";
  const float x = w.x();
  w.frames(10);
  EXPECT_GT(w.x(), x) << "the runner runs on";
}

TEST(MissingScene, ARestartWithoutAFirstLevelPlaysTheLevelAgainFromItsStart) {
  PlayerTestWorld w;
  Player::currentLvl = 2;
  LevelScene level;
  level.grounds = {{0, 0, 32}, {32, 0, 32}, {64, 0, 32}};
  w.useGameContent();
  w.scene("Level-2", level.json());
  w.load("Level-2");
  w.frames(60);
  const float startX = game::LevelManager::playerCont->startPoint().x;
  ASSERT_GT(w.x(), startX + 5);

  game::LevelManager::RestartGame();  // Level-1 is missing: the runner's retry plays this level again
  w.frames(1);
  EXPECT_EQ(w.engine->sceneName(), "Level-2");
  EXPECT_LT(w.x(), startX + 1) << "back at the start";
}

}  // namespace
