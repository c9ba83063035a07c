#pragma once
#include <string>

#include "platform/Routine.h"
#include "platform/content/LoadContext.h"
#include "player/CharacterController2D.h"

namespace game {

// The player's motion: the jump model (variable height by a weaker gravity while the press is held,
// the kill hop and its late-jump window), the death motion with its knock-back, and the choice of
// animations and dust. The run driver calls Move once per physics step.
class PlayerCharacterController : public CharacterController2D {
 public:
  float maxJumpVel = 0;
  float minJumpVel = 0;
  float jumpVelMult = 0.5f;
  float jumpForceStep = 0;
  platform::Handle<platform::GameObject> playerShadow;
  float deadSlowdownStep = 0.1f;
  platform::Handle<platform::GameObject> runDust;
  platform::TemplateRef jumpDustPrefab;
  platform::TemplateRef landDustPrefab;
  platform::TemplateRef killEnemyPrefab;
  platform::TemplateRef playerDeathFXPrefab;

  static void declare(platform::ComponentDecl<PlayerCharacterController>& d);

  void Move(float move, bool pressedJump, bool holdingJump);
  void Die(platform::Vec3 enemyPos);
  void Reset();
  void StartJump();
  void StartKillEnemyHop();
  void SetJumpForce(bool holdingJump);
  void MoveDead();
  void MoveDeadEnemy();
  void SetAnim(const std::string& name, bool loop, float playbackSpeed);
  void QueueAnim(const std::string& name, bool loop);
  void ShowRunDust(bool show);
  platform::Routine ShowRunDustInSeconds(float seconds);

  float jumpVelocity() const { return jumpVel; }
  double lateJumpUntil() const { return canJumpTill; }

 private:
  float jumpVel = 0;
  bool isFalling = false;
  float timeWindow = 0.25f;
  double canJumpTill = 0;
  std::string runAnim = "002_run";
  std::string jumpAnim = "003_jump";
  std::string fallAnim = "004_fall";
  std::string hurtAnim = "005_gethit";
  std::string dieAnim = "010_faint";
};

}  // namespace game
