#include "player/PlayerFX.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void PlayerFX::declare(platform::ComponentDecl<PlayerFX>& d) {
  d.describe("A one-shot effect: plays `animName` once on the skeleton of its object, drifts right, then removes itself.");
  d.field("speed", &PlayerFX::speed).doc("Drift to the right, world units per second.");
  d.field("animName", &PlayerFX::animName).doc("The animation played once.");
}

void PlayerFX::onEnable() {
  anim = gameObject().getComponentHandle<platform::SkeletonAnimation>();
  if (!anim) return;
  if (auto* entry = anim->SetAnimation(0, animName, false)) {
    // The entry is this object's own skeleton's, played only while the object is there; a pointer
    // (not a handle) keeps the listener small enough to be held without the heap.
    platform::GameObject* self = &gameObject();
    entry->onComplete([self] { self->engine().destroy(*self); });
  }
}

void PlayerFX::fixedUpdate() {
  const platform::Vec3 p = gameObject().position();
  // At speed 3 a step of 0.02 s adds 0.06 units.
  gameObject().setPosition({p.x + speed * engine().clock().fixedDeltaTime(), p.y, p.z});
}

}  // namespace game
