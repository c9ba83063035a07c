#pragma once
#include "platform/Component.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"

namespace platform::physics {

// Base of the collider components: a shape on a physics layer, placed by the object's world
// transform. A trigger reports what begins to overlap it instead of being ground.
class Collider2D : public Component {
 public:
  Vec3 offset;
  bool isTrigger = false;
  PhysicsLayer layer;

  static void declare(ComponentDecl<Collider2D>& d);
  virtual ColliderDesc describe() const = 0;
  ColliderId id() const { return id_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics2D;
  ColliderId id_ = 0;
  int addedOnLayer_ = 0;  // the layer it was added to the collision system on
  bool moved_ = false;    // waits in the collision system's list to be placed again
};

class BoxCollider2D : public Collider2D {
 public:
  Vec3 size{1, 1, 0};
  static void declare(ComponentDecl<BoxCollider2D>& d);
  ColliderDesc describe() const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  static void declare(ComponentDecl<CircleCollider2D>& d);
  ColliderDesc describe() const override;
};

// Marks an object that moves (the player, enemies, projectiles). Trigger notifications come only for
// overlaps where at least one of the two colliders belongs to a body, so level pieces that never move
// (ground, coins, zones) do not report one another.
class Body2D : public Component {
 public:
  static void declare(ComponentDecl<Body2D>& d);
};

}  // namespace platform::physics
