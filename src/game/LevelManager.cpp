/*
 * Drives one level from the player's x position: update() compares it with marker objects and
 * moves the level through start, completion and end menu, while static operations handle game over
 * and scene changes. Static operations that need the live manager ask getInstance() for it and
 * check the result. The phase flags and player references are static and outlive the scene, so
 * onEnable() sets them again for each new level.
 */
#include "game/LevelManager.h"

#include <fmt/format.h>

#include "game/GameSettings.h"
#include "game/Hud.h"
#include "game/Music.h"
#include "game/Runner.h"
#include "game/Player.h"
#include "game/RunMode.h"
#include "game/SceneTransition.h"
#include "game/LevelBests.h"
#include "platform/content/ContentLibrary.h"

namespace game {

void LevelManager::declare(platform::ComponentDecl<LevelManager>& d) {
  d.describe(
      "The driver of a level scene: the level starts when the player passes `startSign`, is complete when it "
      "passes `endPoint`, and opens the level-complete menu 10 units further on.");
  // The four references marked required are the ones the phases work from. stopRunningPoint
  // matters only while completeOnPassEnd is false, since update() skips that check otherwise.
  d.field("camController", &LevelManager::camController).required().doc("The level's follow camera.");
  d.field("mainCam", &LevelManager::mainCam).doc("The main camera object.");
  d.field("player", &LevelManager::player).required().doc("The player (with its PlayerMovement).");
  d.field("startSign", &LevelManager::startSign).required().doc("The level starts when the player's x passes this marker's x.");
  d.field("endPoint", &LevelManager::endPoint).required().doc("The level is complete when the player's x passes this marker's x.");
  d.field("endCamOnZeroY", &LevelManager::endCamOnZeroY)
      .doc("On completion, put the end marker at height 0 instead of the player's height.");
  d.field("changeSong", &LevelManager::changeSong).doc("The level plays its own music, `bgMusic`.");
  d.field("bgMusic", &LevelManager::bgMusic).doc("The level's music when `changeSong` is set.");
  d.field("completeOnPassEnd", &LevelManager::completeOnPassEnd)
      .doc("When false, the runner stops and disappears once it passes `stopRunningPoint`.");
  d.field("stopRunningPoint", &LevelManager::stopRunningPoint).doc("Marker of the stop-running check.");
  d.state("shakeChannel", &LevelManager::shakeChannel);
  d.state("camComp", &LevelManager::camComp);
  d.state("endShown", &LevelManager::endShown);
  d.action("NextLvl", &LevelManager::NextLvl);
  d.action("PrevLvl", &LevelManager::PrevLvl);
  d.action("RestartGame", &LevelManager::RestartGame);
}

void LevelManager::onEnable() {
  // Kept so that loadOrStay() can put the number back after NextLvl() or PrevLvl() has already
  // changed it.
  sceneLvl = Player::currentLvl;
  playerTransform = player;
  playerCont = player ? runner.find(*player) : platform::Handle<PlayerMovement>();
  Reset();
  placeRunKit();
}

// Placed as the level is made, before its first frame: what it records starts with the level.
void LevelManager::placeRunKit() {
  const std::string& kit = RunMode::current().levelKit();
  // kitPlaced_ keeps a second onEnable() of the same manager from spawning a second kit.
  if (kit.empty() || kitPlaced_) return;
  kitPlaced_ = true;
  engine().spawn(platform::TemplateRef{engine().content().templ(kit)});
}

void LevelManager::start() {
  engine().clock().setTargetFrameRate(60);
  if (camController) {
    auto& cam = camController->gameObject();
    shakeChannel = cam.getComponentHandle<platform::CameraNoise>();
    camComp = cam.getComponentHandle<platform::FramingFollower>();
  }
  music.levelStarts();
  Player::ResetCoins();
  SceneTransition::In();
}

void LevelManager::follow(const platform::Handle<platform::GameObject>& target) {
  if (camController) camController->follow = target;
}

// endShown is not cleared here: runPhaseMachine() clears it when the start sign is passed, and
// does not read it before levelComplete is set.
void LevelManager::Reset() {
  Player::isDead = false;
  follow(startSign);
  levelStarted = false;
  levelComplete = false;
  gameOver = false;
}

void LevelManager::update() {
  runPhaseMachine();
  if (!completeOnPassEnd) checkStopRunning();
  AdjustShakeCamera();
}

// Takes at most one phase step per frame. With the end point at x = 100, the level completes
// beyond 100 and the menu opens beyond 110; a jump from 90 to 115 completes it in one frame and
// opens the menu in the next.
void LevelManager::runPhaseMachine() {
  if (!playerTransform) return;
  const float x = playerTransform->position().x;
  if (!levelStarted) {
    if (startSign && x > startSign->position().x) {
      endShown = false;
      StartLevel();
    }
  } else if (!levelComplete) {
    if (endPoint && x > endPoint->position().x) CompleteLevel();
  } else if (!endShown) {
    if (endPoint && x > endPoint->position().x + 10) ShowEndScreen();
  }
}

void LevelManager::checkStopRunning() {
  if (!playerTransform || !stopRunningPoint) return;
  if (playerTransform->position().x > stopRunningPoint->position().x) {
    if (playerCont) runner.stop(*playerCont);
    playerTransform->setActive(false);
  }
}

void LevelManager::StartLevel() {
  levelStarted = true;
  follow(player);
}

void LevelManager::CompleteLevel() {
  levelComplete = true;
  const platform::Vec3 at = endPoint->position();
  // The marker becomes the camera's target, so it takes the player's height, or 0 with
  // endCamOnZeroY. Its x must stay as it is, because the end screen is still measured from it.
  endPoint->setPosition({at.x, playerTransform->position().y, 0});
  if (endCamOnZeroY) endPoint->setPosition({at.x, 0, 0});
  follow(endPoint);
  Player::CompleteLevel();
  keepCompletedLevel();  // the level map's best of this level
}

void LevelManager::ShowEndScreen() {
  LevelManager* self = getInstance();
  if (!self) return;
  // Stops runPhaseMachine() from opening the menu again on every later frame.
  self->endShown = true;
  if (playerCont) runner.stop(*playerCont);
  hud.openMenu();
}

void LevelManager::FollowTransform(platform::GameObject* target) {
  LevelManager* self = getInstance();
  if (!self) return;
  self->follow(target ? target->handle() : platform::Handle<platform::GameObject>());
  if (self->camComp) self->camComp->m_YDamping = 0;
}

void LevelManager::ShakeCamera(float intensity, float time) {
  LevelManager* self = getInstance();
  if (self && self->shakeChannel) self->shakeChannel->m_AmplitudeGain = intensity;
  shakeTime = time;
}

// Counts the shake down by frame time. With 0.01 s left and a 0.016 s frame, shakeTime becomes
// -0.006, the amplitude goes to 0, and later frames return at the first test.
void LevelManager::AdjustShakeCamera() {
  if (shakeTime <= 0) return;
  shakeTime -= engine().clock().deltaTime();
  if (shakeTime < 0 && shakeChannel) shakeChannel->m_AmplitudeGain = 0;
}

void LevelManager::GameOver() {
  gameOver = true;
  if (LevelManager* self = getInstance()) self->startRoutine(self->GameOverRoutine());
}

// The menu opens 2.2 s after the game over: 1 s here, then the 1.2 s that Out() waits. Without a
// SceneTransition instance Out() drops the action, and the menu does not open.
platform::Routine LevelManager::GameOverRoutine() {
  co_await platform::WaitForSeconds{1};
  // The menu of the HUD registered when the transition has covered the screen.
  SceneTransition::Out([] {
    hud.openMenu();
  });
}

void LevelManager::LoadLvl() {
  const std::string suffix = GameSettings::GetRandomLevelSuffix(Player::currentLvl);
  loadOrStay(fmt::format("Level-{}{}", Player::currentLvl, suffix));
}

// If level 3 asks for a missing level 4, currentLvl is already 4 when the load fails, so it goes
// back to sceneLvl, 3.
void LevelManager::loadOrStay(const std::string& scene) {
  if (platform::Engine::current().loadScene(scene)) return;
  // The scene is missing: this level goes on, uncovered and under its own number.
  if (LevelManager* self = getInstance()) Player::currentLvl = self->sceneLvl;
  SceneTransition::In();
}

void LevelManager::NextLvl() {
  // At maxLvl the number stays, so the last level is loaded again.
  if (Player::currentLvl < Player::maxLvl) Player::currentLvl += 1;
  LoadLvl();
}

void LevelManager::PrevLvl() {
  if (Player::currentLvl > 1) Player::currentLvl -= 1;
  LoadLvl();
}

void LevelManager::RestartGame() {
  gameOver = false;
  // Comes before the load so that the new level's onEnable() copies level 1 into sceneLvl.
  Player::Restart();
  // A missing Level-1 is logged; the reset below uncovers the level being played.
  platform::Engine::current().loadScene("Level-1");
  if (playerCont) runner.retry(*playerCont);
}

}  // namespace game
