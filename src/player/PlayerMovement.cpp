/*
 * Collects jump input on frame ticks and spends it on physics steps, which may run at a different
 * rate. sampleInput writes `pressedJump`, `pressedDelay` and `holdingJump`, and fixedUpdate passes
 * them to the controller's Move together with the run distance. Die and Reset bracket a death:
 * they switch the shared player state, the retry display, the music and the controller between the
 * two conditions.
 */
#include "player/PlayerMovement.h"

#include "audio/AudioManager.h"
#include "game/Hud.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "game/SceneTransition.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIEventSystem.h"
#include "player/LevelContents.h"
#include "player/PlayerCharacterController.h"
#include "player/PlayerSounds.h"

namespace game {

void PlayerMovement::declare(platform::ComponentDecl<PlayerMovement>& d) {
  d.describe(
      "The player's input and run: a press (\"Jump\", a touch beginning, the primary mouse button) asks for a jump "
      "and is kept for `pressWiggle` seconds; every physics step the character runs `speed` x step length.");
  d.field("rb", &PlayerMovement::rb).doc("The player's body.");
  d.field("controller", &PlayerMovement::controller).required().doc("The character motion component it drives.");
  d.field("speed", &PlayerMovement::speed).doc("Run speed, world units per second.");
  d.field("yMin", &PlayerMovement::yMin).doc("Lowest allowed height: below it the character dies.");
  d.field("pressWiggle", &PlayerMovement::pressWiggle).doc("Seconds a press is kept waiting for the character to land.");
  d.state("pressedJump", &PlayerMovement::pressedJump);
  d.state("holdingJump", &PlayerMovement::holdingJump);
  d.state("pressedDelay", &PlayerMovement::pressedDelay);
  d.state("startPosition", &PlayerMovement::startPosition);
  d.action("Reset", &PlayerMovement::Reset);
}

void PlayerMovement::start() {
  // Reset puts the player back at this place, so it is where the object stands when the component
  // starts.
  startPosition = gameObject().position();
  hud.showRetry(false);
}

void PlayerMovement::update() { sampleInput(); }

void PlayerMovement::sampleInput() {
  const platform::Vec3 p = gameObject().position();
  // Tested before the `disableInputs` exit, so a fall counts while inputs are off. The player's
  // own place stands in for a killer's.
  if (p.y < static_cast<float>(yMin)) Player::Die(p);
  if (Player::devMode) GetDevInput();
  // Runs down before the exit below, so a press kept from earlier also expires while inputs are
  // disabled.
  pressedDelay -= engine().clock().deltaTime();
  if (Player::disableInputs) {
    pressedJump = false;
    holdingJump = false;
    return;
  }
  // The flag carries the press to the next physics step, and the delay keeps asking after that.
  // With `pressWiggle` 0.1, a press made 0.06 seconds before landing still has 0.04 left and
  // jumps.
  if (newPress()) {
    pressedJump = true;
    pressedDelay = pressWiggle;
  }
  holdingJump = pressHeld();
}

// A tap or click on the user interface (the pause button, a menu) belongs to it: it is no jump.
bool PlayerMovement::newPress() const {
  const auto& input = engine().input();
  auto& ui = platform::UIEventSystem::of(engine());
  // A new press is looked for on the first touch alone, whereas pressHeld accepts any touch the
  // interface has not taken.
  const bool touchBegan = input.touchCount() > 0 && input.getTouch(0).phase == platform::TouchPhase::Began &&
                          !ui.pointerTaken(input.getTouch(0).fingerId);
  const bool click = input.getMouseButtonDown(0) && !ui.pointerTaken(platform::kMousePointer);
  return input.getButtonDown("Jump") || touchBegan || click;
}

bool PlayerMovement::pressHeld() const {
  const auto& input = engine().input();
  auto& ui = platform::UIEventSystem::of(engine());
  bool touching = false;
  // The loop ends at the first touch that is free, so one finger on a button does not cancel a
  // hold by another.
  for (int i = 0; i < input.touchCount() && !touching; ++i) touching = !ui.pointerTaken(input.getTouch(i).fingerId);
  return input.getButton("Jump") || touching || (input.getMouseButton(0) && !ui.pointerTaken(platform::kMousePointer));
}

void PlayerMovement::fixedUpdate() {
  if (controller) controller->Move(speed * engine().clock().fixedDeltaTime(), pressedJump || pressedDelay > 0, holdingJump);
  // Cleared here and not in update: several frames can pass between two physics steps, and a press
  // seen in the first of them must last until a step has used it.
  pressedJump = false;
}

void PlayerMovement::Die(platform::Vec3 enemyPos) {
  // The fall test in sampleInput can ask again on later frames, and this guard keeps the sounds
  // and the knock-back to one per death.
  if (Player::isDead) return;
  Player::isDead = true;
  AudioManager::GameOver();
  // The argument tells a fall below `yMin` from a death at the hands of an enemy.
  if (auto* sounds = gameObject().getComponent<PlayerSounds>())
    sounds->Died(gameObject().position().y < static_cast<float>(yMin));
  if (controller) controller->Die(enemyPos);
  if (Player::numOfLives >= 1) hud.showRetry(true);
}

// The order counts: listeners of ResetGameEvent are called before the controller's Reset clears
// Player::isDead, and the position is set last, so the steps before it run with the player still
// at its old place.
void PlayerMovement::Reset() {
  SceneTransition::In();
  if (controller) controller->shouldMove = true;
  LevelManager::ResetGameEvent.invoke();
  hud.showRetry(false);
  if (controller) controller->Reset();
  if (LevelManager* level = LevelManager::getInstance()) level->Reset();
  AudioManager::ResetMusic();
  levelContents.resetEnemiesAndCoins();
  Player::ResetCoins();
  gameObject().setPosition(startPosition);
}

void PlayerMovement::GetDevInput() {
  const auto& input = engine().input();
  if (input.getKeyDown(platform::keys::R)) Reset();
  if (input.getKeyDown("]")) SceneTransition::Out(&LevelManager::NextLvl);
  if (input.getKeyDown("[")) SceneTransition::Out(&LevelManager::PrevLvl);
  // "1" to "9" pick those levels, then "0" picks level 10.
  for (int level = 1; level <= 10; ++level)
    if (input.getKeyDown(std::string(1, static_cast<char>('0' + level % 10)))) {
      Player::currentLvl = level;
      SceneTransition::Out(&LevelManager::LoadLvl);
    }
  if (input.getKeyDown(platform::keys::T))
    if (LevelManager* level = LevelManager::getInstance(); level && level->endPoint) {
      const platform::Vec3 end = level->endPoint->position();
      // Lands 20 units to the left of the end point, at its height, so the last stretch can be
      // played.
      gameObject().setPosition({end.x - 20, end.y, 0});
      levelContents.wakeEveryEnemy(engine());  // the enemies passed on the way ask in this frame, as ever
    }
}

}  // namespace game
