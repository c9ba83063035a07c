/*
 * Keeps the score of the game in progress: coins, lives, level and the stored records. Two coin
 * totals work together: totalCoins grows with each pickup, and lastTotalCoins is the checkpoint
 * taken when a level is completed, to which a death rolls back. Records are tried when the lives
 * run out and when the last level is completed.
 */
#include "game/Player.h"

#include "game/Common.h"
#include "game/Hud.h"
#include "game/LevelManager.h"
#include "game/RunMode.h"
#include "game/Runner.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"

namespace game {

namespace {
platform::PreferenceStore& store() { return platform::Engine::current().prefs(); }
}  // namespace

void Player::AddCoins(std::int32_t coinsToAdd) {
  numOfCoins += coinsToAdd;
  totalCoins += coinsToAdd;
  hud.coinsChanged();
}

// Clears only the attempt's count; totalCoins keeps what earlier levels brought in.
void Player::ResetCoins() {
  numOfCoins = 0;
  hud.coinsChanged();
}

void Player::Die(platform::Vec3 enemyPos) {
  if (isDead) return;
  // With 40 coins at the checkpoint and 7 collected since, 47 goes back to 40. This must precede
  // GameOver(), which would otherwise record the failed attempt's coins as part of the high score.
  totalCoins = lastTotalCoins;  // the failed attempt's coins leave the game total
  if (RunMode::current().hasGameOver()) numOfLives -= 1;  // practice has lives without end
  LevelManager::ShakeCamera(1, 1);
  if (LevelManager::playerCont) runner.die(*LevelManager::playerCont, enemyPos);
  hud.livesChanged();
  if (numOfLives <= 0) GameOver();
}

void Player::GameOver() {
  SetHighScore();
  SetHighLvl();
  LevelManager::GameOver();
}

void Player::CompleteLevel() {
  lastTotalCoins = totalCoins;
  if (currentLvl == maxLvl) {
    wonGame = true;
    SetHighScore();
    SetHighLvl();
  }
}

// A record is replaced only by a strictly greater value; a first record is written whatever it is.
// Only a main game at full speed takes records.
void Player::SetHighScore() {
  if (!RunMode::current().takesRecords()) return;
  if (store().HasKey(Common::highScoreKey) && store().GetInt(Common::highScoreKey) >= totalCoins) return;
  store().SetInt(Common::highScoreKey, totalCoins);
}

void Player::SetHighLvl() {
  if (!RunMode::current().takesRecords()) return;
  // With 5 stored, reaching level 5 writes nothing and level 6 replaces it.
  if (store().HasKey(Common::highLvlKey) && store().GetInt(Common::highLvlKey) >= currentLvl) return;
  store().SetInt(Common::highLvlKey, currentLvl);
}

// isDead is not touched here; LevelManager::Reset() clears it when a level is enabled.
void Player::Restart() {
  currentLvl = 1;
  lastTotalCoins = 0;
  wonGame = false;
  numOfCoins = 0;
  totalCoins = 0;
  numOfLives = 3;
  freezeThings = false;
  disableInputs = false;
}

nlohmann::json Player::traceState() {
  return {{"numOfCoins", numOfCoins}, {"totalCoins", totalCoins}, {"numOfLives", numOfLives},
          {"currentLvl", currentLvl}, {"lastTotalCoins", lastTotalCoins}, {"isDead", isDead},
          {"isP2E", isP2E},           {"devMode", devMode},         {"wonGame", wonGame},
          {"minLvl", minLvl},         {"maxLvl", maxLvl},           {"freezeThings", freezeThings},
          {"disableInputs", disableInputs}};
}

}  // namespace game
