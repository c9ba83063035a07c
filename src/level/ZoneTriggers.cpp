/*
 * Two zones that act at the moment something enters them: one sets off an animator's trigger, the
 * other spawns a splash. Both write a log line first, whatever entered, and neither keeps any
 * state, so entering again repeats the effect.
 */
#include "level/ZoneTriggers.h"

#include <iterator>

#include <fmt/format.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void AnimationTrigger::declare(platform::ComponentDecl<AnimationTrigger>& d) {
  d.describe("A zone (with a trigger collider) that fires `triggerName` on `animator` when the player's collector enters.");
  d.field("animator", &AnimationTrigger::animator).required().doc("The animator to trigger.");
  d.field("triggerName", &AnimationTrigger::triggerName).doc("The trigger to fire.");
}

void AnimationTrigger::onTriggerEnter(platform::GameObject& other) {
  fmt::memory_buffer line;  // on the stack: a zone entered in the middle of a level allocates nothing
  fmt::format_to(std::back_inserter(line), "Triggering Animation: {}", triggerName);
  // The buffer has no terminating zero, so its length goes along with the pointer.
  engine().log().info({line.data(), line.size()});
  // The tag is tested only here, so other objects are logged but fire nothing.
  if (other.tag() == "PlayerCollector" && animator) animator->SetTrigger(triggerName);
}

void SplashTrigger::declare(platform::ComponentDecl<SplashTrigger>& d) {
  d.describe("A zone (with a trigger collider) that spawns `splashFab` at height -0.94 under anything that enters it.");
  d.field("splashFab", &SplashTrigger::splashFab).required().doc("The splash template; it removes itself.");
}

void SplashTrigger::onTriggerEnter(platform::GameObject& other) {
  const platform::Vec3 p = other.position();
  fmt::memory_buffer line;
  fmt::format_to(std::back_inserter(line), "Enter Splash Trigger: ({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z);
  engine().log().info({line.data(), line.size()});
  // Only x follows the object: one entering at (12.5, 3, 2) gets its splash at (12.5, -0.94, 0).
  engine().spawn(splashFab, {p.x, -0.94f, 0});
}

}  // namespace game
