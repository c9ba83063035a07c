/*
 * Moves the player by a displacement per physics step and picks the animation, dust and sounds
 * that go with it. Move chooses one case per step from the press, the hold, the grounded state and
 * a pending kill, updates `jumpVel`, then adds the resulting velocity to the position. The
 * grounded state comes from the base class's GroundCheck, while the take-off methods here clear
 * it. Once Player::isDead is set, Move hands over to MoveDead until Reset clears the flag.
 */
#include "player/PlayerCharacterController.h"

#include <algorithm>

#include "game/LevelManager.h"
#include "game/Player.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/render/HitFlash.h"
#include "player/PlayerMovement.h"
#include "player/PlayerSounds.h"

namespace game {

void PlayerCharacterController::declare(platform::ComponentDecl<PlayerCharacterController>& d) {
  d.describe(
      "The player's motion and jump. Per physics step a jump rises by `maxJumpVel` x `jumpVelMult` and gravity "
      "takes `jumpForceStep` x `jumpVelMult` x step length from that each step: 3.25 times as much once the press is "
      "released. The fall speed is bounded by `minJumpVel` x `jumpVelMult` while held, twice that otherwise.");
  d.inherit<CharacterController2D>();
  d.field("maxJumpVel", &PlayerCharacterController::maxJumpVel).doc("Take-off rise per physics step, before `jumpVelMult`.");
  d.field("minJumpVel", &PlayerCharacterController::minJumpVel)
      .doc("Bound of the fall per step while the press is held, before `jumpVelMult`: zero or negative. A positive value "
           "keeps a held jump rising for ever; `--check-content` warns of it.");
  d.field("jumpVelMult", &PlayerCharacterController::jumpVelMult).doc("Scales `maxJumpVel`, `minJumpVel` and `jumpForceStep`.");
  d.field("jumpForceStep", &PlayerCharacterController::jumpForceStep)
      .doc("Gravity: decrease of the rise per step, per second of game time, before `jumpVelMult` and the hold factor.");
  d.field("playerShadow", &PlayerCharacterController::playerShadow).doc("The shadow object (it runs by itself).");
  d.field("deadSlowdownStep", &PlayerCharacterController::deadSlowdownStep)
      .doc("Per-step slow-down of a dead character on ground (a third of it in the air).");
  d.field("runDust", &PlayerCharacterController::runDust).doc("Dust shown while running on ground.");
  d.field("jumpDustPrefab", &PlayerCharacterController::jumpDustPrefab).doc("Puff spawned where a jump starts.");
  d.field("landDustPrefab", &PlayerCharacterController::landDustPrefab).doc("Puff spawned whenever the run animation is set.");
  d.field("killEnemyPrefab", &PlayerCharacterController::killEnemyPrefab).doc("Kept for level files; unused.");
  d.field("playerDeathFXPrefab", &PlayerCharacterController::playerDeathFXPrefab).doc("Kept for level files; unused.");
  d.state("jumpVel", &PlayerCharacterController::jumpVel);
  d.state("isFalling", &PlayerCharacterController::isFalling);
  d.state("canJumpTill", &PlayerCharacterController::canJumpTill);
}

// The order of the cases matters: a kill hop comes before a press made in the same step, and a
// press counts on the ground or inside the window that a hop opened. Gravity acts in the airborne
// case alone, so the step of a take-off moves by the full starting rise. `move` is already a
// distance per step, not a speed.
void PlayerCharacterController::Move(float move, bool pressedJump, bool holdingJump) {
  if (Player::isDead) {
    MoveDead();
    return;
  }
  const double now = engine().clock().time();
  if (PlayerMovement::killedEnemy) {
    // Clearing the static flag makes one kill give one hop. Left set, it would restart the hop on
    // the next step.
    PlayerMovement::killedEnemy = false;
    SetAnim(jumpAnim, false, 1);
    StartKillEnemyHop();
  } else if (pressedJump && (m_Grounded || now < canJumpTill)) {
    SetAnim(jumpAnim, false, 1);
    StartJump();
    engine().spawn(jumpDustPrefab, gameObject().position());
    if (auto* sounds = gameObject().getComponent<PlayerSounds>()) sounds->Jumped();
  } else if (!m_Grounded) {
    SetJumpForce(holdingJump);
  } else if (jumpVel < 0) {
    // Landing shows as grounded with a downward `jumpVel`. Setting it to zero keeps the animation,
    // puff and sound below from starting again on each following step on the ground.
    jumpVel = 0;
    SetAnim(runAnim, true, 1.25f);
    if (auto* sounds = gameObject().getComponent<PlayerSounds>()) sounds->Landed();
  }
  // Both parts are distances per step, so they are added to the position without another factor of
  // step length. With `shouldMove` false the velocity is zero in height too, so the character
  // hangs where it is.
  m_Velocity = shouldMove ? platform::Vec3{move, jumpVel, 0} : platform::Vec3{};
  gameObject().setPosition(gameObject().position() + m_Velocity);
}

void PlayerCharacterController::StartJump() {
  m_Grounded = false;
  isFalling = false;
  // Assigned rather than added, so a jump taken late in the air rises as high as one from the
  // ground, whatever the fall speed was.
  jumpVel = maxJumpVel * jumpVelMult;
  canJumpTill = engine().clock().time();  // an ordinary jump opens no late-jump window
  if (LevelManager::playerCont) LevelManager::playerCont->Jumped();
}

void PlayerCharacterController::StartKillEnemyHop() {
  m_Grounded = false;
  isFalling = false;
  jumpVel = maxJumpVel * jumpVelMult;
  canJumpTill = engine().clock().time() + timeWindow;
}

void PlayerCharacterController::SetJumpForce(bool holdingJump) {
  float bound, factor;
  if (holdingJump) {
    bound = minJumpVel * jumpVelMult;
    factor = 1;
  } else {
    bound = 2 * minJumpVel * jumpVelMult;
    factor = Player::isDead ? 1.4f : 3.25f;
  }
  jumpVel = jumpVel - factor * (jumpForceStep * jumpVelMult * engine().clock().fixedDeltaTime());
  // Falling speeds are negative, so the larger of the two values is the slower fall.
  jumpVel = std::max(bound, jumpVel);
  // `isFalling` lets the fall animation start once at the top of a jump or hop, both of which
  // clear it. Without it the animation would restart on each falling step.
  if (jumpVel < 0 && !isFalling && !Player::isDead) {
    isFalling = true;
    SetAnim(fallAnim, false, 1);
  }
}

// Takes over from Move after death and does not look at `shouldMove`. Gravity is applied first, so
// that the ground or a height below -5 can still set the vertical part to zero in the same step.
void PlayerCharacterController::MoveDead() {
  SetJumpForce(false);
  const platform::Vec3 p = gameObject().position();
  if (m_Grounded || p.y < -5) jumpVel = 0;
  float h = m_Velocity.x;
  // The slow-down is subtracted before the sign is looked at again: with a step of 0.1 on the
  // ground, 0.25 goes to 0.15, 0.05, -0.05 and then 0.
  if (h <= 0) h = 0;
  else h -= m_Grounded ? deadSlowdownStep : deadSlowdownStep / 3;
  m_Velocity = {h, jumpVel, 0};
  gameObject().setPosition(p + m_Velocity);
}

// Sinks at a steady 2 units per second, 0.04 in a step of 0.02, until the ground check reports
// ground. It uses neither `jumpVel` nor gravity.
void PlayerCharacterController::MoveDeadEnemy() {
  if (m_Grounded) return;
  const platform::Vec3 p = gameObject().position();
  gameObject().setPosition({p.x, p.y - 2 * engine().clock().fixedDeltaTime(), p.z});
}

void PlayerCharacterController::Die(platform::Vec3 enemyPos) {
  // The upward throw depends on the killer's height: for a player at height 2, a killer at 2.5
  // gives it and one at 3 or above does not. A fall passes the player's own position, so it meets
  // the condition.
  if (enemyPos.y < gameObject().position().y + 1) {
    jumpVel = maxJumpVel * jumpVelMult;
    m_Velocity = {m_Velocity.x - 3.25f, jumpVel, 0};
  }
  SetAnim(hurtAnim, false, 1);
  QueueAnim(dieAnim, false);
  // The look of the hit only: knocked away from the killer (a fall passes the runner's own place).
  if (skeletonAnimation)
    if (auto* hit = skeletonAnimation->gameObject().getComponent<platform::HitFlash>()) {
      const platform::Vec3 p = gameObject().position();
      // The direction points from the killer to the player and is not normalized. It is zero for a
      // fall, where both places are the same.
      hit->Play({p.x - enemyPos.x, p.y - enemyPos.y});
    }
}

void PlayerCharacterController::Reset() {
  Player::isDead = false;
  SetAnim(runAnim, true, 1);
}

// The dust effects hang on the animation's name, not on the skeleton, so they happen even when no
// skeleton is set. Starting the run also spawns the landing puff and brings the run dust back
// after 0.75 seconds.
void PlayerCharacterController::SetAnim(const std::string& name, bool loop, float playbackSpeed) {
  if (skeletonAnimation)
    if (auto* entry = skeletonAnimation->SetAnimation(0, name, loop)) entry->setTimeScale(playbackSpeed);
  if (name == jumpAnim) ShowRunDust(false);
  if (name == runAnim) {
    engine().spawn(landDustPrefab, gameObject().position());
    startRoutine(ShowRunDustInSeconds(0.75f));
  }
  if (name == hurtAnim) ShowRunDust(false);
}

void PlayerCharacterController::QueueAnim(const std::string& name, bool loop) {
  if (skeletonAnimation) skeletonAnimation->AddAnimation(0, name, loop, 0);
}

void PlayerCharacterController::ShowRunDust(bool show) {
  if (runDust) runDust->setActive(show);
}

platform::Routine PlayerCharacterController::ShowRunDustInSeconds(float seconds) {
  co_await platform::WaitForSeconds{seconds};
  // The state is asked again after the wait, because the player may have jumped or died in the
  // meantime.
  if (m_Grounded && !Player::isDead) ShowRunDust(true);
}

}  // namespace game
