#include "game/ProcessState.h"

#include "game/GameSettings.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "player/PlayerMovement.h"

namespace game {

void resetProcessState() {
  Player::resetForNewProcess();
  LevelManager::resetForNewProcess();
  PlayerMovement::killedEnemy = false;
  GameSettings::devOverride.reset();
  GameSettings::p2eOverride.reset();
}

}  // namespace game
