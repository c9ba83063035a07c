#include "game/ProcessState.h"

#include "audio/AudioManager.h"
#include "audio/SettingsController.h"
#include "backend/LockScreen.h"
#include "backend/VersionData.h"
#include "game/BuildSettings.h"
#include "game/GameSettings.h"
#include "scenery/DeveloperAids.h"
#include "ui/Lobby.h"
#include "ui/MainMenuController.h"
#include "ui/UIController.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "game/RunMode.h"
#include "player/PlayerMovement.h"
#include "progress/LevelBests.h"

namespace game {

void resetProcessState() {
  Player::resetForNewProcess();
  RunMode::start(RunMode::mainGame());
  LevelBests::resetForNewProcess();
  LevelManager::resetForNewProcess();
  PlayerMovement::killedEnemy = false;
  AudioManager::resetForNewProcess();
  SettingsController::musicVolume = 0.5f;
  VersionData::resetForNewProcess();
  LockScreen::onRemoved = nullptr;
  UIController::resetForNewProcess();
  BuildSettings::resetForNewProcess();
  TakeScreenShot::screenShotNum = 20;
  GameSettings::devOverride.reset();
  GameSettings::p2eOverride.reset();
  MainMenuController::splashShown = true;
  Lobby::resetForNewProcess();
}

}  // namespace game
