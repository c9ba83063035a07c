#pragma once
#include <optional>
#include <span>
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
// and turns overlaps that begin in a physics step into trigger-entered calls. Objects report their
// moves; only the colliders under a moved object are placed again, before the next query or at the
// end of the physics step, so the cost follows what moves rather than what the level holds.
class Physics2D : public EngineSystem {
 public:
  explicit Physics2D(Engine& engine);

  static Physics2D& of(Engine& engine);

  // Every active collider on the mask's layers overlapping the circle (z ignored), in creation order.
  // The list is the system's own and holds until the next query.
  std::span<Collider2D* const> overlapCircleAll(Vec2 centre, float radius, LayerMask mask);
  std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);

  void add(Collider2D& collider);
  void remove(Collider2D& collider);

  void physicsStepEnd() override;
  void objectMoved(GameObject& object) override;

 private:
  void sync();
  void markMoved(GameObject& object);
  static bool onBody(const Collider2D& collider);

  Engine& engine_;
  CollisionWorld world_;
  std::unordered_map<ColliderId, Collider2D*> colliders_;
  std::vector<Collider2D*> moved_;  // placed again at the next sync, in registration (id) order
  std::vector<ColliderId> foundIds_;
  std::vector<Collider2D*> found_;
};

}  // namespace platform::physics
