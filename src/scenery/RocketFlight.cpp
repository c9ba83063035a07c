/*
 * Drives a scripted rocket launch. `Ignite` and `Launch` only light the flame and set `flying_`
 * and `speed_`; the climbing itself happens in `fixedUpdate`, one physics step at a time, while
 * `flying_` is set. The pad's place is recorded in `start`, and `Park` goes back to it whenever
 * the level's reset event fires.
 */
#include "scenery/RocketFlight.h"

#include <algorithm>

#include "game/LevelManager.h"
#include "game/Player.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void RocketFlight::declare(platform::ComponentDecl<RocketFlight>& d) {
  d.describe(
      "A rocket on its pad: `Ignite` lights `flame`, `Launch` sends the rocket straight up, from `startSpeed` "
      "faster and faster up to `maxSpeed`. Its flight ends where it is when the you-won screen freezes the scenery "
      "(leaving the level does not send it on again); a retry puts it back on the pad, unlit. Call the operations "
      "from animator events.");
  d.field("flame", &RocketFlight::flame).doc("The exhaust; it emits from `Ignite` on.");
  d.field("startSpeed", &RocketFlight::startSpeed).doc("Climbing speed at lift-off, units per second.");
  d.field("acceleration", &RocketFlight::acceleration).doc("Gain of climbing speed, units per second per second.");
  d.field("maxSpeed", &RocketFlight::maxSpeed).doc("Top climbing speed, units per second.");
  d.state("flying", &RocketFlight::flying_);
  d.state("speed", &RocketFlight::speed_);
  d.action("Ignite", &RocketFlight::Ignite);
  d.action("Launch", &RocketFlight::Launch);
  d.action("Park", &RocketFlight::Park);
}

void RocketFlight::start() {
  // Local, not world, coordinates, matching what `Park` and `fixedUpdate` write. `Park` needs this
  // value, so `start` has to run before it.
  padPosition_ = gameObject().localPosition();
  if (flame) flame->setEmitting(false);
  LevelManager::ResetGameEvent.addListener(lifeToken(), [this] { Park(); });
}

void RocketFlight::Ignite() {
  if (flame) flame->setEmitting(true);
}

void RocketFlight::Launch() {
  Ignite();
  // A second event in mid-flight must not drop the speed back to `startSpeed`.
  if (flying_) return;
  flying_ = true;
  speed_ = startSpeed;
}

void RocketFlight::Park() {
  flying_ = false;
  speed_ = 0;
  gameObject().setLocalPosition(padPosition_);
  if (flame) {
    flame->setEmitting(false);
    flame->clear();
  }
}

void RocketFlight::fixedUpdate() {
  if (!flying_) return;
  // The you-won screen ends the flight: going home clears the freeze, and the rocket must not climb on
  // behind the transition.
  if (Player::freezeThings) {
    // Only the flag changes: position, `speed_` and flame stay as they are until `Park` or a new
    // `Launch`.
    flying_ = false;
    return;
  }
  const float dt = engine().clock().fixedDeltaTime();
  // The speed is raised before the move. With the defaults and a step of 0.02 s, the first step
  // climbs at 1.16 rather than 1, and top speed comes after (30 - 1) / 8, about 3.6 s.
  speed_ = std::min(maxSpeed, speed_ + acceleration * dt);
  gameObject().setLocalPosition(gameObject().localPosition() + platform::Vec3{0, speed_ * dt, 0});
}

}  // namespace game
