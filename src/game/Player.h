#pragma once
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/Math.h"
#include "platform/ProcessWide.h"

namespace game {

// The game in progress, once per process: coin counts, lives, the level being played and the flags
// other parts of the game consult. Its operations are the only places where lives are lost, where
// the coin total is rolled back or checkpointed, and where the device records are written.
class Player {
 public:
  static inline std::int32_t numOfCoins = 0;      // coins of the current attempt at this level
  static inline std::int32_t totalCoins = 0;      // coins of the whole game
  static inline std::int32_t numOfLives = 3;
  static inline std::int32_t currentLvl = 0;      // 0 until a game starts
  static inline std::int32_t lastTotalCoins = 0;  // totalCoins when the last level was completed
  static inline bool isDead = false;
  static inline bool isP2E = false;
  static inline bool devMode = false;
  static inline bool wonGame = false;
  static inline std::int32_t minLvl = 1;
  static inline std::int32_t maxLvl = 10;
  static inline bool freezeThings = false;
  static inline bool disableInputs = false;
  static inline const platform::ProcessWide processWide{numOfCoins, totalCoins, numOfLives, currentLvl,
                                                        lastTotalCoins, isDead, isP2E, devMode, wonGame,
                                                        minLvl, maxLvl, freezeThings, disableInputs};

  static void AddCoins(std::int32_t coinsToAdd);
  static void ResetCoins();
  static void Die(platform::Vec3 enemyPos);
  static void CompleteLevel();
  static void GameOver();
  static void SetHighScore();
  static void SetHighLvl();
  static void Restart();

  static nlohmann::json traceState();
};

}  // namespace game
