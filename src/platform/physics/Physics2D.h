#pragma once
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/CollisionWorld.h"
#include "platform/physics/Layers.h"

namespace platform::physics {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
};

// The engine's collision system: keeps the collision database in step with the collider components
// and turns overlaps that begin in a physics step into trigger-entered calls. Queries first bring
// every collider to its object's current place.
class Physics2D : public EngineSystem {
 public:
  explicit Physics2D(Engine& engine);

  static Physics2D& of(Engine& engine);

  // Every active collider on the mask's layers overlapping the circle (z ignored), in creation order.
  std::vector<Collider2D*> overlapCircleAll(Vec2 centre, float radius, LayerMask mask);
  std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);

  void add(Collider2D& collider);
  void remove(Collider2D& collider);

  void physicsStepEnd() override;

 private:
  void sync();
  static bool onBody(const Collider2D& collider);

  Engine& engine_;
  CollisionWorld world_;
  std::unordered_map<ColliderId, Collider2D*> colliders_;
  std::vector<Collider2D*> order_;  // creation order of registration, for stable syncing
};

}  // namespace platform::physics
