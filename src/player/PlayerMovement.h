#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/ProcessWide.h"
#include "platform/physics/Colliders.h"

namespace game {

class PlayerCharacterController;

// Turns the player's taps into jump requests and drives the character forward. Every frame tick it
// samples the input, watches for a fall out of the level and, in developer mode, the developer keys;
// every physics step it hands the character its run distance and the jump request.
class PlayerMovement : public platform::Component {
 public:
  platform::Handle<platform::physics::Body2D> rb;
  platform::Handle<PlayerCharacterController> controller;
  float speed = 0;
  static inline bool killedEnemy = false;
  static inline const platform::ProcessWide processWide{killedEnemy};
  std::int32_t yMin = -5;
  float pressWiggle = 0.1f;

  static void declare(platform::ComponentDecl<PlayerMovement>& d);

  void Jumped() { pressedDelay = 0; }
  void Die(platform::Vec3 enemyPos);
  void Reset();
  void GetDevInput();

  bool pressed() const { return pressedJump; }
  bool holding() const { return holdingJump; }
  float bufferLeft() const { return pressedDelay; }
  platform::Vec3 startPoint() const { return startPosition; }

 protected:
  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  void sampleInput();
  bool newPress() const;
  bool pressHeld() const;

  bool pressedJump = false;
  bool holdingJump = false;
  platform::Vec3 startPosition;
  float pressedDelay = 0;
};

}  // namespace game
