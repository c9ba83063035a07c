/*
 * Carries out the steps of the closing scene as its animator calls for them, and separately
 * watches for the moment the runner has boarded. The actions work through state shared with the
 * level, the player and the interface, while the passenger figure follows the level's own state in
 * update. A retry hides the passenger, which sets the watch going again.
 */
#include "scenery/EndAnimation.h"

#include "game/LevelManager.h"
#include "game/Player.h"
#include "platform/content/ComponentRegistry.h"
#include "ui/UIController.h"

namespace game {

void EndAnimation::declare(platform::ComponentDecl<EndAnimation>& d) {
  d.describe(
      "The ending of the closing level: operations for the events of its animator. `PlayRocketSound` starts "
      "`rocketAudio`; `TrackRocket` makes the camera follow `rocketToFollow`; `DisableInputs` switches the player's "
      "input off and hides the heads-up display's overlay; `ShowYouWon` freezes `animator` and puts up the you-won "
      "screen. `passenger` shows once the runner has boarded: the level is complete and its runner stopped and "
      "switched off (the level's `stopRunningPoint`). The template RocketLaunch carries a ready ending.");
  d.field("animator", &EndAnimation::animator).doc("The ending's animator; it stops where it is when the you-won screen shows.");
  d.field("rocketAudio", &EndAnimation::rocketAudio).doc("The rocket's sound.");
  d.field("rocketToFollow", &EndAnimation::rocketToFollow).doc("What the camera follows from `TrackRocket` on.");
  d.field("passenger", &EndAnimation::passenger).doc("The runner seen aboard, hidden until it boards and after a retry.");
  d.action("PlayRocketSound", &EndAnimation::PlayRocketSound);
  d.action("TrackRocket", &EndAnimation::TrackRocket);
  d.action("DisableInputs", &EndAnimation::DisableInputs);
  d.action("ShowYouWon", &EndAnimation::ShowYouWon);
}

void EndAnimation::start() {
  if (passenger) passenger->setActive(false);
  LevelManager::ResetGameEvent.addListener(lifeToken(), [this] {
    if (passenger) passenger->setActive(false);
  });
}

void EndAnimation::update() {
  // Once the passenger shows there is nothing left to watch, until the reset listener hides it
  // again.
  if (!passenger || passenger->activeSelf()) return;
  const auto& runner = LevelManager::playerTransform;
  // Completion alone is not enough: while the runner object is still active, showing the passenger
  // would put the runner on screen twice.
  if (LevelManager::levelComplete && runner && !runner->activeSelf()) passenger->setActive(true);
}

void EndAnimation::PlayRocketSound() {
  if (rocketAudio) rocketAudio->Play();
}

void EndAnimation::TrackRocket() { LevelManager::FollowTransform(rocketToFollow.get()); }

void EndAnimation::DisableInputs() {
  // This flag is static, so it applies beyond this component, and no method here clears it.
  Player::disableInputs = true;
  UIController::HideMainOverlay();
}

void EndAnimation::ShowYouWon() {
  // Zero speed holds the current pose, where switching the animator off could affect more than its
  // motion.
  if (animator) animator->speed = 0;
  UIController::ShowYouWon(true);
}

}  // namespace game
