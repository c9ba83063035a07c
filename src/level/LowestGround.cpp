/*
 * Finds the lowest ground by going through every component of every object, and keeps the answer
 * until the layer mask or the physics change count for those layers differs.
 */
#include "level/LowestGround.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics2D.h"

namespace game {

LowestGround& LowestGround::of(platform::Engine& engine) { return engine.extension<LowestGround>(); }

std::optional<float> LowestGround::height(platform::physics::LayerMask ground) {
  const std::uint64_t changes = engine_.physics().changesOnLayers(ground);
  // `known_` is apart from `height_` so that "no ground" is remembered too. Only one mask is kept:
  // asking for another replaces it.
  if (known_ && mask_ == ground.bits && changes_ == changes) return height_;
  height_.reset();
  for (const auto& object : engine_.objects())
    for (const auto& component : object->components()) {
      const auto* collider = dynamic_cast<const platform::physics::Collider2D*>(component.get());
      if (!collider || collider->isTrigger || !ground.contains(collider->layer.index) || !collider->isActiveAndEnabled())
        continue;
      const float y = object->position().y;  // where the ground check sets a character down
      // Heights 0, -2 and 1 leave 0, then -2, then -2.
      height_ = height_ ? std::min(*height_, y) : y;
    }
  known_ = true;
  mask_ = ground.bits;
  changes_ = changes;
  return height_;
}

}  // namespace game
