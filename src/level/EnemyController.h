#pragma once
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/content/Assets.h"
#include "platform/content/LoadContext.h"
#include "player/CharacterController2D.h"

namespace game {

class HurtPlayerTrigger;

// An enemy: it waits, posed, until the player comes within its trigger distance; then it wakes, plays
// its sounds and animations, may fire a projectile, and moves so that it reaches its placed position
// when the player does — on a sine wave, or rising to its placed height and dropping back. Its hurt
// zone kills the player; its stomp zone kills it. A dead enemy sinks, and stops out of sight 10 units
// below the level's lowest ground; one left 10 units behind the player is switched off; a retry
// returns it to its start.
class EnemyController : public CharacterController2D {
 public:
  // How far below the level's lowest ground a sinking enemy stops, switches off its drawing and
  // leaves the ticks: under the runner's death line (5 below), where nobody sees it.
  static constexpr float kSinkDepth = 10;

  platform::Handle<platform::AudioSource> audio;
  platform::ClipRef deathAudio;
  platform::ClipRef idleAudio;
  platform::ClipRef triggerAudio;
  platform::ClipRef wakeSound;
  platform::Handle<HurtPlayerTrigger> hurtPlayerTrigger;
  platform::Handle<platform::SkeletonAnimation> anim;
  platform::Handle<platform::GameObject> renderer;
  float speed = 10;
  float spawnDistance = 8;
  platform::Vec3 startPos;
  platform::Vec3 targetPos;
  bool moveWhenDead = true;
  std::string deadAnim = "003_dizzy";
  std::string attackedAnim = "002_attacked";
  std::string idleAnim = "001_flying";
  std::string triggerAnim;
  float yFreq = 0;
  float yMag = 0.5f;
  bool debug = false;
  float startPitch = 1;
  platform::Handle<platform::SkeletonAnimation> extraTriggerAnim;
  std::string extraAnim;
  platform::Handle<platform::GameObject> objectToMove;
  float startAudioVol = 0;
  platform::TemplateRef projectile;
  platform::Handle<platform::GameObject> upObject;
  platform::Handle<platform::GameObject> downObject;
  float triggerDistance = -1;
  bool enemyTriggered = false;
  float yPos = 0;
  float yMult = 1;
  bool moveYBasedOnPlayer = false;
  float playerDistFromTarget = 0;
  float myDistFromTarget = 0;
  bool passedPlayer = false;
  float yChange = 0;
  float step = 0;
  platform::Handle<platform::GameObject> currentProj;

  static void declare(platform::ComponentDecl<EnemyController>& d);

  void Reset();
  void Die();
  void MoveDeadEnemy();
  void SetStartPos();
  void SetTriggerAnimIfHas();
  bool PlayerPastTrigger() const;
  void TriggerEnemy();
  void TriggerEnemyMovement();
  void PlayTriggerAudio();
  void PlayIdleAudio();
  void PlayExtraTriggerAnim();
  void GetYChange();
  void GetYPos();
  void Disable();
  void PlayDieAnimation();

  // While it waits on the wake schedule, it is out of the frame ticks (see WakeSchedule).
  bool waitingOnSchedule() const { return waitingOnSchedule_; }
  void setWaitingOnSchedule(bool waiting);

 protected:
  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  void move();
  void waitOnSchedule();
  void leaveSchedule();
  void pauseFrameTicksWhileIdle();
  bool sunkOutOfSight() const;
  void stopOutOfSight();
  platform::animation::TrackEntry* frozenTrack() const;
  platform::animation::TrackEntry* currentTrack = nullptr;  // the frozen trigger animation, while it plays
  bool waitingOnSchedule_ = false;
  float sinkFloor_ = 0;  // where it stops sinking, set as it dies
  bool sinkFloorKnown_ = false;  // false where the level has no ground: it sinks on
};

}  // namespace game
