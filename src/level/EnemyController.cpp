#include "level/EnemyController.h"

#include <cmath>

#include "audio/SettingsController.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "level/EnemyTriggers.h"
#include "level/LowestGround.h"
#include "level/WakeSchedule.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/render/HitFlash.h"
#include "player/PlayerMovement.h"
#include "scenery/DebugHelper.h"

namespace game {

void EnemyController::declare(platform::ComponentDecl<EnemyController>& d) {
  d.describe(
      "An enemy. It wakes when the player's x reaches its x minus `triggerDistance` (30 - `speed` when negative), "
      "then moves to reach its placed position when the player does. A sideways mover starts `spawnDistance` to "
      "the right (half the trigger distance when that is set). `yFreq` > 0 adds a wave (or, with "
      "`moveYBasedOnPlayer`, a rise to `objectToMove`'s placed height and a drop back).");
  d.inherit<CharacterController2D>();
  d.field("audio", &EnemyController::audio).required().doc("The enemy's own sound source (its clip starts within a second of the level).");
  d.field("deathAudio", &EnemyController::deathAudio).doc("Played once when it dies.");
  d.field("idleAudio", &EnemyController::idleAudio).doc("Looped from waking on.");
  d.field("triggerAudio", &EnemyController::triggerAudio).doc("Played once on waking.");
  d.field("wakeSound", &EnemyController::wakeSound)
      .doc("Played once on waking over whatever `audio` plays: `triggerAudio` gives way to `idleAudio` at once, this does not.");
  d.field("hurtPlayerTrigger", &EnemyController::hurtPlayerTrigger).required().doc("The enemy's hurt zone.");
  d.field("anim", &EnemyController::anim).required().doc("The enemy's skeleton.");
  d.field("renderer", &EnemyController::renderer).required().doc("The visible part, hidden once the enemy is passed.");
  d.field("speed", &EnemyController::speed).doc("Only sets the default trigger distance, 30 - speed.");
  d.field("spawnDistance", &EnemyController::spawnDistance).doc("How far right of its placed position a sideways mover starts.");
  d.field("moveWhenDead", &EnemyController::moveWhenDead).doc("A dead enemy sinks until it lands.");
  d.field("deadAnim", &EnemyController::deadAnim).doc("Queued after the hit animation at death; empty: none.");
  d.field("attackedAnim", &EnemyController::attackedAnim).doc("Played once at death.");
  d.field("idleAnim", &EnemyController::idleAnim).doc("Queued, looping, on waking.");
  d.field("triggerAnim", &EnemyController::triggerAnim).doc("A pose held frozen until waking; empty: none.");
  d.field("yFreq", &EnemyController::yFreq).doc("Vertical motion runs only above 0; for a wave, radians per unit of x.");
  d.field("yMag", &EnemyController::yMag).doc("Wave height, units.");
  d.field("debug", &EnemyController::debug).doc("Mark the target point with a debug dot (needs a DebugHelper).");
  d.field("extraTriggerAnim", &EnemyController::extraTriggerAnim).doc("A second skeleton animated on waking.");
  d.field("extraAnim", &EnemyController::extraAnim).doc("Played once on that skeleton on waking.");
  d.field("objectToMove", &EnemyController::objectToMove).doc("The object moved and tested; the enemy itself when unset.");
  d.field("projectile", &EnemyController::projectile).doc("Spawned at the enemy on waking.");
  d.field("upObject", &EnemyController::upObject).doc("Shown while rising.");
  d.field("downObject", &EnemyController::downObject).doc("Shown while falling (instead of the \"002_down\" animation).");
  d.field("triggerDistance", &EnemyController::triggerDistance).doc("Wake-up distance; negative: 30 - speed.");
  d.field("moveYBasedOnPlayer", &EnemyController::moveYBasedOnPlayer).doc("Rise-and-fall motion instead of moving sideways.");
  d.state("startPos", &EnemyController::startPos);
  d.state("targetPos", &EnemyController::targetPos);
  d.state("enemyTriggered", &EnemyController::enemyTriggered);
  d.state("passedPlayer", &EnemyController::passedPlayer);
  d.state("step", &EnemyController::step);
  d.state("yPos", &EnemyController::yPos);
  d.state("yMult", &EnemyController::yMult);
  d.state("yChange", &EnemyController::yChange);
  d.state("startPitch", &EnemyController::startPitch);
  d.state("startAudioVol", &EnemyController::startAudioVol);
  d.state("playerDistFromTarget", &EnemyController::playerDistFromTarget);
  d.state("myDistFromTarget", &EnemyController::myDistFromTarget);
  d.state("currentProj", &EnemyController::currentProj);
  d.action("Die", &EnemyController::Die);
}

void EnemyController::start() {
  if (!objectToMove) objectToMove = gameObject().handle();
  SetStartPos();
  if (debug) DebugHelper::SpawnDotAt(targetPos);
  if (triggerDistance < 0) triggerDistance = 30 - speed;  // after SetStartPos: spawnDistance keeps its value
  const float delay = engine().random().rangeFloat(0, 1);
  if (audio) {
    startPitch = audio->pitch();
    // The effects volume (1 unless a player lowered it) on top of the volume setting.
    startAudioVol = audio->volume() * SettingsController::musicVolume * SettingsController::effectsVolume;
    audio->PlayDelayed(delay);
    audio->prepare(wakeSound);
  }
  SetTriggerAnimIfHas();
  // Worked out as the level starts, not in the frame of a stomp.
  (void)LowestGround::of(engine()).height(m_WhatIsGround);
}

void EnemyController::SetStartPos() {
  targetPos = objectToMove->position();
  if (triggerDistance >= 0) spawnDistance = triggerDistance * 0.5f;
  if (shouldMove) objectToMove->setPosition(objectToMove->position() + platform::Vec3{spawnDistance, 0, 0});
  if (moveYBasedOnPlayer) {
    const platform::Vec3 own = gameObject().position();
    objectToMove->setPosition({own.x, own.y, 0});
  }
  startPos = objectToMove->position();
}

void EnemyController::SetTriggerAnimIfHas() {
  if (triggerAnim.empty() || !anim) return;
  currentTrack = anim->SetAnimation(0, triggerAnim, false);
  if (currentTrack) currentTrack->setTimeScale(0);  // holds the first pose
}

platform::animation::TrackEntry* EnemyController::frozenTrack() const {
  // The entry is only good while it plays; once replaced, setting its time scale changes nothing.
  if (!currentTrack || !anim || anim->current(0) != currentTrack) return nullptr;
  return currentTrack;
}

void EnemyController::update() {
  if (!LevelManager::levelStarted) return;
  if (isDead && moveWhenDead) MoveDeadEnemy();
  if (enemyTriggered) return;
  if (PlayerPastTrigger()) TriggerEnemy();
  else if (!isDead) waitOnSchedule();
}

void EnemyController::waitOnSchedule() {
  if (!LevelManager::playerTransform || !objectToMove) return;
  const float wakeX = objectToMove->position().x - triggerDistance;  // as PlayerPastTrigger has it
  if (WakeSchedule::mayWait(wakeX, LevelManager::playerTransform->position().x))
    WakeSchedule::of(engine()).wait(*this, wakeX);
}

void EnemyController::leaveSchedule() {
  if (waitingOnSchedule_) WakeSchedule::of(engine()).resume(*this);
}

void EnemyController::setWaitingOnSchedule(bool waiting) {
  waitingOnSchedule_ = waiting;
  pauseFrameTicksWhileIdle();
}

void EnemyController::pauseFrameTicksWhileIdle() {
  // A frame tick only wakes an enemy or sinks a dead one. So it does nothing for one that waits on the
  // schedule, nor for one that has woken, unless it is dead and off the ground; that changes only with
  // its ground check (in the physics step), its death and the retry, which all ask again. One that
  // has sunk out of sight does nothing more until the retry.
  const bool sinks = isDead && moveWhenDead && !m_Grounded && !sunkOutOfSight();
  pauseUpdates(waitingOnSchedule_ || (enemyTriggered && !sinks));
}

bool EnemyController::PlayerPastTrigger() const {
  if (!LevelManager::playerTransform || !objectToMove) return false;
  return LevelManager::playerTransform->position().x >= objectToMove->position().x - triggerDistance;
}

void EnemyController::TriggerEnemy() {
  yMult = 1;
  enemyTriggered = true;
  leaveSchedule();
  pauseFrameTicksWhileIdle();
  pauseFixedUpdates(false);
  PlayTriggerAudio();
  PlayIdleAudio();
  if (wakeSound && audio) audio->PlayOneShot(wakeSound);
  if (auto* frozen = frozenTrack()) frozen->setTimeScale(1);
  if (anim) anim->AddAnimation(0, idleAnim, true, 0);
  TriggerEnemyMovement();
  PlayExtraTriggerAnim();
  if (projectile) {
    if (auto* shot = engine().spawn(projectile, gameObject().position())) currentProj = shot->handle();
  }
}

void EnemyController::TriggerEnemyMovement() {
  if (!LevelManager::playerTransform || !objectToMove) return;
  playerDistFromTarget = targetPos.x - LevelManager::playerTransform->position().x;
  myDistFromTarget = moveYBasedOnPlayer ? objectToMove->position().y - targetPos.y : objectToMove->position().x - targetPos.x;
  const float playerSpeed = LevelManager::playerCont ? LevelManager::playerCont->speed : 0;
  // A player standing on the target x at waking would divide by zero: such an enemy does not move.
  step = playerDistFromTarget == 0 ? 0 : playerSpeed / playerDistFromTarget * myDistFromTarget;
}

void EnemyController::PlayTriggerAudio() {
  if (!triggerAudio || !audio) return;
  audio->setVolume(startAudioVol);
  audio->setClip(triggerAudio);
  audio->setLoop(false);
  audio->Play();
}

void EnemyController::PlayIdleAudio() {
  if (!idleAudio || !audio) return;
  audio->setClip(idleAudio);
  audio->setVolume(startAudioVol);
  audio->setPitch(engine().random().rangeFloat(startPitch - 0.1f, startPitch + 0.1f));
  audio->setLoop(true);
  audio->Play();
}

void EnemyController::PlayExtraTriggerAnim() {
  if (extraTriggerAnim) extraTriggerAnim->SetAnimation(0, extraAnim, false);
}

void EnemyController::fixedUpdate() {
  // Until it wakes or dies an enemy has nothing to do in a physics step: it does not move, and its
  // ground check runs only once it is dead. Most of a level's enemies wait, so they leave the step.
  if (isEnemy && !isDead && !enemyTriggered) {
    pauseFixedUpdates(true);
    return;
  }
  if (sunkOutOfSight()) {  // its ground check would find nothing for the rest of the level
    pauseFixedUpdates(true);
    return;
  }
  GroundCheck();
  pauseFrameTicksWhileIdle();
  move();
  // A dead enemy that found the ground as it left it does the same every step after, until the ground
  // layers or its probe move (a retry moves it, a second stomp asks again): most of a long level's
  // stomped enemies lie still behind the runner.
  if (isDead) restWhileTheGroundHolds();
}

void EnemyController::move() {
  if (!LevelManager::levelStarted || isDead || !enemyTriggered || !(shouldMove || moveYBasedOnPlayer) || passedPlayer)
    return;
  if (yFreq > 0) GetYChange();
  const float dt = engine().clock().fixedDeltaTime();
  const platform::Vec3 p = objectToMove->position();
  objectToMove->setPosition(moveYBasedOnPlayer ? platform::Vec3{p.x, p.y - yChange, p.z}
                                               : platform::Vec3{p.x - step * dt, p.y - yChange, p.z});
  if (LevelManager::playerTransform && objectToMove->position().x - LevelManager::playerTransform->position().x < -10)
    Disable();
}

void EnemyController::GetYChange() {
  const float dt = engine().clock().fixedDeltaTime();
  if (moveYBasedOnPlayer) {
    if (objectToMove->position().y >= targetPos.y && yMult > 0) {
      yMult = -1;
      if (!downObject) {
        if (anim) anim->SetAnimation(0, "002_down", true);
      } else {
        downObject->setActive(true);
        if (upObject) upObject->setActive(false);
      }
    }
    yChange = step * dt * yMult;
  } else {
    GetYPos();
    yChange = objectToMove->position().y - yPos;
  }
}

void EnemyController::GetYPos() {
  yPos = startPos.y - std::sin((objectToMove->position().x - targetPos.x) * yFreq) * yMag;
}

void EnemyController::Disable() {
  passedPlayer = true;
  // Nothing is left for its physics steps (a live enemy checks for no ground) until it is stomped or
  // reset, which both ask again.
  if (isEnemy && !isDead) pauseFixedUpdates(true);
  if (audio) {
    audio->Stop();
    audio->setEnabled(false);
  }
  if (renderer) renderer->setActive(false);
  if (currentProj) engine().destroy(*currentProj);
}

void EnemyController::MoveDeadEnemy() {
  if (m_Grounded || !objectToMove || sunkOutOfSight()) return;
  const platform::Vec3 p = objectToMove->position();
  objectToMove->setPosition({p.x, p.y - 2 * engine().clock().fixedDeltaTime(), p.z});
  if (sunkOutOfSight()) stopOutOfSight();
}

// A dead enemy over a pit or a pond finds no ground to land on and would sink for the rest of the
// level, moving its zones and asking for ground every step where nobody can see it.
bool EnemyController::sunkOutOfSight() const {
  return isDead && moveWhenDead && sinkFloorKnown_ && objectToMove && objectToMove->position().y <= sinkFloor_;
}

void EnemyController::stopOutOfSight() {
  if (renderer) renderer->setActive(false);
  if (downObject) {  // a riser's trails: the retry shows the rising one again
    downObject->setActive(false);
    if (upObject) upObject->setActive(false);
  }
  pauseFixedUpdates(true);
  pauseFrameTicksWhileIdle();
}

void EnemyController::Die() {
  if (Player::isDead) return;
  LevelManager::ShakeCamera(0.5f, 0.2f);
  isDead = true;
  if (hurtPlayerTrigger) hurtPlayerTrigger->canHurt = false;
  PlayDieAnimation();
  // The look of the stomp only: squashed down and on, away from the runner that landed on it.
  if (skeletonAnimation)
    if (auto* hit = skeletonAnimation->gameObject().getComponent<platform::HitFlash>()) hit->Play({1, -0.3f});
}

void EnemyController::PlayDieAnimation() {
  isDead = true;
  const auto ground = LowestGround::of(engine()).height(m_WhatIsGround);
  sinkFloorKnown_ = ground.has_value();
  if (ground) sinkFloor_ = *ground - kSinkDepth;
  leaveSchedule();
  pauseFrameTicksWhileIdle();
  pauseFixedUpdates(false);
  if (audio) {
    audio->setClip(deathAudio);
    audio->setVolume(startAudioVol);
    audio->setLoop(false);
    audio->Play();
  }
  if (anim) {
    anim->SetAnimation(0, attackedAnim, false);
    if (!deadAnim.empty()) anim->AddAnimation(0, deadAnim, false, 0);
  }
}

void EnemyController::Reset() {
  leaveSchedule();  // it may have been moved, and asks again on its next frame tick
  if (renderer) renderer->setActive(true);
  if (audio) {
    audio->setEnabled(true);
    audio->Stop();
  }
  SetTriggerAnimIfHas();
  passedPlayer = false;
  enemyTriggered = false;
  isDead = false;
  if (objectToMove) objectToMove->setPosition(startPos);
  if (hurtPlayerTrigger) hurtPlayerTrigger->canHurt = true;
  if (downObject) {
    downObject->setActive(false);
    if (upObject) upObject->setActive(true);
  }
  if (currentProj) engine().destroy(*currentProj);
  pauseFrameTicksWhileIdle();
}

}  // namespace game
