#include "game/ProcessState.h"

#include "game/GameSettings.h"
#include "game/Player.h"

namespace game {

void resetProcessState() {
  Player::resetForNewProcess();
  GameSettings::devOverride.reset();
  GameSettings::p2eOverride.reset();
}

}  // namespace game
