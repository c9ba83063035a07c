/*
 * Three independent effects that move, scale or turn the object they sit on. MoveOverTime adds to
 * the position each physics step and therefore needs a stored start to return to. Pulse derives
 * its size from the game time alone, so it keeps no running state and equal settings swing
 * together. Rotate adds a small turn every frame.
 */
#include "scenery/MotionEffects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/LevelManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void MoveOverTime::declare(platform::ComponentDecl<MoveOverTime>& d) {
  d.describe("Drifts its object at a constant velocity; every retry puts it back where it was at the level's first frame.");
  d.field("moveX", &MoveOverTime::moveX).doc("Velocity along x, local units per second.");
  d.field("moveY", &MoveOverTime::moveY).doc("Velocity along y, local units per second.");
  d.field("offBehindPlayer", &MoveOverTime::offBehindPlayer)
      .doc("Switch the object off once it is more than 10 units behind the runner, as an enemy is (a shot); a retry switches it on again.");
  d.action("ResetPosition", &MoveOverTime::ResetPosition);
}

void MoveOverTime::start() {
  startingPosition = gameObject().localPosition();
  LevelManager::ResetGameEvent.addListener(lifeToken(), [this] { ResetPosition(); });
}

void MoveOverTime::fixedUpdate() {
  const float dt = engine().clock().fixedDeltaTime();
  gameObject().setLocalPosition(gameObject().localPosition() + platform::Vec3{moveX * dt, moveY * dt, 0});
  const auto& runner = LevelManager::playerTransform;
  // Compared in world space, because the object's local x may be relative to another parent. With
  // the limit of 10 units, an object at 39.5 and a runner at 50 give -10.5, and the object goes
  // off.
  if (offBehindPlayer && runner && gameObject().position().x - runner->position().x < -kBehindPlayer) {
    switchedOff_ = true;
    gameObject().setActive(false);
  }
}

void MoveOverTime::ResetPosition() {
  gameObject().setLocalPosition(startingPosition);
  // Only an object that this component switched off comes back; one switched off elsewhere stays
  // off.
  if (switchedOff_) {
    switchedOff_ = false;
    gameObject().setActive(true);
  }
}

void Pulse::declare(platform::ComponentDecl<Pulse>& d) {
  d.describe("Makes its object's size swing between `minScale` and 1; a full swing takes 2 x (1 - minScale) / rate seconds.");
  d.field("minScale", &Pulse::minScale).doc("The smallest size.");
  d.field("rate", &Pulse::rate).doc("How fast the size changes, per second.");
}

// The size runs between `minScale` and 1.
float Pulse::largestScaleOnly() const { return std::isfinite(minScale) ? std::max(1.0f, std::abs(minScale)) : -1; }

float Pulse::pingPong(float t, float length) {
  // A minScale of 1 or more leaves no room to swing. Returning 0 keeps the size at minScale and
  // avoids a remainder by zero, which would be NaN.
  if (length <= 0) return 0;
  // For length 0.2, t values of 0, 0.2, 0.3 and 0.4 give 0, 0.2, 0.1 and 0.
  return length - std::fabs(std::fmod(t, 2 * length) - length);
}

void Pulse::drive(double gameTime) {
  // Every coin pulses alike: the size is worked out once a frame for each minScale and rate in turn.
  struct Last {
    float time, minScale, rate, size;
  };
  // NaN equals nothing, so the first call on a thread always computes.
  static thread_local Last last{std::numeric_limits<float>::quiet_NaN(), 0, 0, 0};
  const float time = static_cast<float>(gameTime);
  // With minScale 0.8 and rate 0.4, time 0.25 gives 0.8 + 0.1 = 0.9. Objects with differing
  // settings merely replace each other's entry.
  if (!(last.time == time && last.minScale == minScale && last.rate == rate))
    last = {time, minScale, rate, minScale + pingPong(time * rate, 1 - minScale)};
  gameObject().setLocalScale({last.size, last.size, last.size});
}

void Rotate::declare(platform::ComponentDecl<Rotate>& d) {
  d.describe("Spins its object about its own axes.");
  d.field("rotateAround", &Rotate::rotateAround).doc("Weight of each axis: [0, 0, 1] turns in the screen's plane.");
  d.field("speed", &Rotate::speed).doc("Degrees per second for a weight of 1.");
}

void Rotate::update() {
  // Scaling by the frame time keeps the spin independent of frame rate: speed 90 over 0.02 seconds
  // is 1.8 degrees at weight 1.
  const float a = speed * engine().clock().deltaTime();
  gameObject().rotate({a * rotateAround.x, a * rotateAround.y, a * rotateAround.z});
}

}  // namespace game
