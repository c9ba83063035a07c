// The game progress state: lives, coin checkpoints and the device records.
#include <gtest/gtest.h>

#include "game/Common.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "game/RunMode.h"
#include "platform/PreferenceStore.h"
#include "support/GameWorld.h"

using game::Common;
using game::Player;
using game::RunMode;

namespace {

// Plays out the rules of lives, coins and records by calling Player's static methods directly,
// without running a level. AddCoins raises the attempt's coins and the total, CompleteLevel makes
// the total the checkpoint, and Die takes a life and rolls the total back to that checkpoint. The
// records are written when the game ends or its last level is completed, and are read back from
// the engine's preference store. Because Player's values are static, the tests set those they
// depend on, and clear isDead by hand where the game's retry would.
class PlayerTest : public ::testing::Test {
 protected:
  platform::PreferenceStore& store() { return world.engine->prefs(); }
  testing_support::GameWorld world;
};

TEST_F(PlayerTest, RecordsAreReplacedOnlyByStrictlyGreaterValues) {
  // The steps share one store, so each expectation builds on the ones before. With 50 and 3
  // stored, a game of 40 coins at level 5 keeps the 50 and raises the level to 5; the next, 60 at
  // level 2, raises the score and keeps the 5.
  struct Step {
    int total, level;
    int expectScore, expectLevel;
  };
  // A first record is written whatever it is, 0 included; equal values leave the store alone;
  // score and level are judged on their own.
  const Step steps[] = {{0, 1, 0, 1}, {0, 1, 0, 1}, {50, 3, 50, 3}, {40, 5, 50, 5}, {60, 2, 60, 5}};
  for (const auto& s : steps) {
    Player::totalCoins = s.total;
    Player::currentLvl = s.level;
    Player::GameOver();
    EXPECT_EQ(store().GetInt(Common::highScoreKey), s.expectScore);
    EXPECT_EQ(store().GetInt(Common::highLvlKey), s.expectLevel);
  }
}

TEST_F(PlayerTest, ADeathTakesOneLifeAndRollsTheTotalBackToTheLastCompletedLevel) {
  Player::Restart();
  Player::AddCoins(10);
  Player::AddCoins(10);
  Player::AddCoins(10);
  EXPECT_EQ(Player::numOfCoins, 30);
  Player::Die({0, 0, 0});
  // No level has been completed since Restart, so the checkpoint is 0 and all 30 coins leave the
  // total.
  EXPECT_EQ(Player::totalCoins, 0);
  EXPECT_EQ(Player::numOfLives, 2);
  EXPECT_EQ(Player::numOfCoins, 30) << "the attempt's coins are cleared by the retry, not by the death";

  Player::isDead = true;  // the character is dead until the retry
  Player::Die({0, 0, 0});
  EXPECT_EQ(Player::numOfLives, 2) << "a second death while dead changes nothing";
}

TEST_F(PlayerTest, CoinsAcrossDeathsAndLevelsEndInTheGameOverRecords) {
  Player::Restart();
  // Keeps levels 1 and 2 from being the last one, so completing level 1 neither wins nor writes a
  // record.
  Player::maxLvl = 10;
  for (int i = 0; i < 3; ++i) Player::AddCoins(10);
  Player::Die({});
  Player::isDead = false;  // the retry
  Player::ResetCoins();
  // The first attempt's 30 coins went with the death, so five more pickups make 50 and not 80.
  for (int i = 0; i < 5; ++i) Player::AddCoins(10);
  EXPECT_EQ(Player::totalCoins, 50);
  Player::CompleteLevel();
  EXPECT_EQ(Player::lastTotalCoins, 50);
  EXPECT_FALSE(Player::wonGame);
  EXPECT_FALSE(store().HasKey(Common::highScoreKey)) << "completing a level that is not the last writes no record";

  Player::currentLvl = 2;
  Player::ResetCoins();
  Player::AddCoins(10);
  Player::AddCoins(10);
  EXPECT_EQ(Player::totalCoins, 70);
  Player::Die({});  // lives 2 -> 1
  Player::isDead = false;
  // The total was already rolled back from 70 to the checkpoint of 50 by the death before, so the
  // record is 50. The level record is 2, the level reached, though it was never completed.
  Player::Die({});  // the last life
  EXPECT_EQ(Player::numOfLives, 0);
  EXPECT_EQ(store().GetInt(Common::highScoreKey), 50);
  EXPECT_EQ(store().GetInt(Common::highLvlKey), 2);
}

TEST_F(PlayerTest, CompletingTheLastLevelWinsAndWritesTheRecords) {
  Player::Restart();
  Player::maxLvl = 3;
  Player::currentLvl = 3;
  Player::totalCoins = 120;
  Player::CompleteLevel();
  EXPECT_TRUE(Player::wonGame);
  EXPECT_EQ(store().GetInt(Common::highScoreKey), 120);
  EXPECT_EQ(store().GetInt(Common::highLvlKey), 3);

  Player::currentLvl = 4;  // beyond the last level: never treated as the last
  Player::wonGame = false;
  Player::totalCoins = 500;
  Player::CompleteLevel();
  EXPECT_FALSE(Player::wonGame);
  // The total of 500 would beat the stored 120, so an unchanged record shows that nothing was
  // written.
  EXPECT_EQ(store().GetInt(Common::highScoreKey), 120);
}

TEST_F(PlayerTest, RestartOpensAFreshGameButKeepsTheBuildFlags) {
  // Each value is moved away from what Restart should leave, so the checks can tell a value that
  // was reset from one that was kept.
  Player::isDead = true;
  Player::devMode = true;
  Player::minLvl = 2;
  Player::numOfLives = 0;
  Player::totalCoins = 99;
  Player::disableInputs = true;
  Player::Restart();
  EXPECT_EQ(Player::currentLvl, 1);
  EXPECT_EQ(Player::numOfLives, 3);
  EXPECT_EQ(Player::totalCoins, 0);
  EXPECT_FALSE(Player::disableInputs);
  EXPECT_TRUE(Player::isDead);
  EXPECT_TRUE(Player::devMode);
  EXPECT_EQ(Player::minLvl, 2);
}

TEST_F(PlayerTest, OnlyAMainGameAtFullSpeedLosesLivesEndsAndTakesRecords) {
  RunMode assisted = RunMode::mainGame();
  assisted.noteSpeed(0.7f);
  assisted.noteSpeed(1);  // back at full speed: the game stays assisted
  struct Case {
    const char* what;
    RunMode mode;
    int livesAfterThreeDeaths;
    bool gameOver, records;
  };
  // An assisted main game still loses its three lives and ends, but takes no record. Practice and
  // a level of one's own keep all three lives through the same deaths.
  const Case cases[] = {{"main game", RunMode::mainGame(), 0, true, true},
                        {"assisted main game", assisted, 0, true, false},
                        {"practice", RunMode::practice(), 3, false, false},
                        {"my level", RunMode::myLevel("Editor"), 3, false, false}};
  for (const auto& c : cases) {
    testing_support::GameWorld fresh;  // a store of its own
    auto store = [&]() -> platform::PreferenceStore& { return fresh.engine->prefs(); };
    RunMode::start(c.mode);
    Player::Restart();
    Player::AddCoins(40);
    Player::CompleteLevel();
    for (int death = 0; death < 3; ++death) {
      Player::Die({});
      Player::isDead = false;  // the retry
    }
    EXPECT_EQ(Player::numOfLives, c.livesAfterThreeDeaths) << c.what;
    EXPECT_EQ(game::LevelManager::gameOver, c.gameOver) << c.what;
    EXPECT_EQ(store().HasKey(Common::highScoreKey), c.records) << c.what;
    EXPECT_EQ(store().HasKey(Common::highLvlKey), c.records) << c.what;
    // Puts the game on its last level to check winning as well. In the plain main game the keys
    // already exist from the game over, so the record check after this matters for the other
    // modes, where winning must not write them either.
    Player::currentLvl = Player::maxLvl;
    Player::CompleteLevel();
    EXPECT_TRUE(Player::wonGame) << c.what;
    EXPECT_EQ(store().HasKey(Common::highScoreKey), c.records) << c.what << ": winning";
  }
}

}  // namespace
