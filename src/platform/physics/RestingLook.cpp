/*
 * Remembers what a tick last looked at, tells whether a new look would read the same, and rests
 * the component on that same mask and those objects.
 */
#include "platform/physics/RestingLook.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/physics/Physics2D.h"

namespace platform::physics {

bool LookedAtPlaces::unchangedSince(Physics2D& physics, LayerMask layers, const Objects& objects) {
  // No layers, no question to collision (which would bring it up to date first).
  const std::uint64_t changes = layers.bits ? physics.changesOnLayers(layers) : 0;
  // The first look fails here, as `physics_` is still null; a null object passes, its slot having
  // matched already.
  const bool same = physics_ == &physics && objects == objects_ && layers.bits == mask_ && changes == changes_ &&
                    std::all_of(objects.begin(), objects.end(), [&](const GameObject* o) { return !o || o->unmovedSince(tick_); });
  if (same) return true;
  physics_ = &physics;
  objects_ = objects;
  tick_ = GameObject::moveClock();
  mask_ = layers.bits;
  changes_ = changes;
  return false;
}

bool LookedAtPlaces::rest(Component& c, RestTicks ticks) const {
  // False before any look was taken.
  return physics_ && physics_->rest(c, ticks, {mask_}, {objects_[0], objects_[1]});
}

}  // namespace platform::physics
