/*
 * Turns the motion's calls into one-shot sounds and decides afterwards whether a jump counts as
 * held. Jumped, Landed and Died each play their clip at once through play(). Jumped also opens a
 * watch that fixedUpdate follows step by step until the press has lasted long enough or something
 * ends it. Landed and Died close that watch, so no held sound can follow them.
 */
#include "player/PlayerSounds.h"

#include "audio/SettingsController.h"
#include "game/Player.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "player/PlayerCharacterController.h"
#include "player/PlayerMovement.h"

namespace game {

void PlayerSounds::declare(platform::ComponentDecl<PlayerSounds>& d) {
  d.describe(
      "The runner's sounds, on the runner's object: `jump` at every take-off, `heldJump` as well when the press is "
      "still held `heldAfter` seconds into the rise, `land` at every landing, and at its death `fallDeath` (out of "
      "the level) or `hitDeath` (an enemy or a shot). Each plays once on `audio`, scaled by the volume setting and "
      "the effects volume.");
  d.field("audio", &PlayerSounds::audio).required().doc("The source the sounds play on.");
  d.field("jump", &PlayerSounds::jump).doc("Every take-off, tapped or held.");
  d.field("heldJump", &PlayerSounds::heldJump).doc("Added to a jump whose press is held past `heldAfter`.");
  d.field("land", &PlayerSounds::land).doc("Every landing on the ground.");
  d.field("fallDeath", &PlayerSounds::fallDeath).doc("A death by falling out of the level.");
  d.field("hitDeath", &PlayerSounds::hitDeath).doc("A death by an enemy's hurt zone or a shot.");
  d.field("heldAfter", &PlayerSounds::heldAfter).doc("Seconds of a press held after take-off that make a jump a held one.");
}

void PlayerSounds::start() {
  if (audio)
    for (const auto* clip : {&jump, &heldJump, &land, &fallDeath, &hitDeath}) audio->prepare(*clip);
}

// Without a source or a clip nothing is counted, so lastSound_ and played_ tell only of clips
// handed to the source. The volume scale is read anew at each call.
void PlayerSounds::play(const platform::ClipRef& clip) {
  if (!audio || !clip) return;
  audio->PlayOneShot(clip, SettingsController::effectsScale());
  lastSound_ = clip->name();
  ++played_;
}

void PlayerSounds::Jumped() {
  play(jump);
  watchingHold_ = true;
  // Counting restarts at each take-off, so a second jump before a landing gets no credit for the
  // first one's hold.
  heldFor_ = 0;
}

void PlayerSounds::Landed() {
  watchingHold_ = false;
  play(land);
}

void PlayerSounds::Died(bool fellOut) {
  watchingHold_ = false;
  play(fellOut ? fallDeath : hitDeath);
}

void PlayerSounds::fixedUpdate() {
  if (!watchingHold_) return;
  const auto* movement = gameObject().getComponent<PlayerMovement>();
  const auto* motion = gameObject().getComponent<PlayerCharacterController>();
  // Let go, or already coming down: a tap.
  if (!movement || !motion || !movement->holding() || motion->jumpVelocity() <= 0 || Player::isDead) {
    watchingHold_ = false;
    return;
  }
  heldFor_ += engine().clock().fixedDeltaTime();
  // The small tolerance absorbs rounding in the summed steps: with steps of 0.02 s, six of them
  // reach the default 0.12 even if the float sum falls a hair short.
  if (heldFor_ + 1e-4f < heldAfter) return;
  watchingHold_ = false;
  play(heldJump);
}

}  // namespace game
