#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/physics/Collider.h"

namespace platform::physics {

// Where every collider of a level is and what touches what. Nothing is simulated: the game moves
// colliders itself and asks questions. Box2D serves as the broadphase and the shape tests.
//
// Shapes are placed by scaling (a negative scale mirrors), then rotating about z (degrees,
// counter-clockwise), then moving to `position`. A circle grows by the larger of |scale.x| and
// |scale.y|. Box edges carry a 0.01 unit skin: anything within it counts as touching.
//
// Invalid sizes, layers, positions or scales throw std::invalid_argument with a message fit for a
// level builder; an id that names no collider (never added or removed) throws std::out_of_range.
class CollisionWorld {
 public:
  CollisionWorld();
  ~CollisionWorld();
  CollisionWorld(CollisionWorld&&) noexcept;
  CollisionWorld& operator=(CollisionWorld&&) noexcept;
  CollisionWorld(const CollisionWorld&) = delete;
  CollisionWorld& operator=(const CollisionWorld&) = delete;

  ColliderId add(const ColliderDesc& desc, Vec2 position, float rotationDegrees = 0, Vec2 scale = {1, 1});
  void remove(ColliderId id);
  // Returns at once (false) when nothing changed, so the engine may call it for every collider each
  // step; true when the collider moved.
  bool setTransform(ColliderId id, Vec2 position, float rotationDegrees, Vec2 scale);
  // A disabled collider is invisible to every query and to triggers until enabled again.
  void setEnabled(ColliderId id, bool enabled);
  // Files the collider under another group, or has a trigger wait for other groups. What overlaps
  // it now under the new groups is taken as it stands, unreported: only pairs that begin later are.
  void setGroups(ColliderId id, int group, std::uint32_t listensTo);
  bool isEnabled(ColliderId id) const;
  std::uint64_t userData(ColliderId id) const;
  bool contains(ColliderId id) const;
  std::size_t size() const;

  // Every enabled collider on a layer in `layerMask` that overlaps the circle (triggers included),
  // in creation order. A radius of 0 asks about a single point. The second form fills `found`
  // (emptied first), so a caller that keeps the vector asks without allocating.
  std::vector<ColliderId> overlapCircle(Vec2 centre, float radius, std::uint32_t layerMask) const;
  void overlapCircle(Vec2 centre, float radius, std::uint32_t layerMask, std::vector<ColliderId>& found) const;

  // The closest enabled collider on a layer in `layerMask` along the ray, or nothing. `direction`
  // need not be normalised. A collider the ray starts inside is not hit. Equally close hits go to
  // the older collider. A distance of 0 hits nothing.
  std::optional<RayHit> raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) const;

  // True when no enabled collider on a layer in `layerMask` comes near `box`: then no circle or ray
  // inside it can meet anything there until a collider on those layers is added, moved or enabled.
  bool isClear(const Box& box, std::uint32_t layerMask) const;

  // Which layers' triggers react to which (both directions at once); all pairs do by default.
  // Queries are filtered by their own mask and ignore this table.
  void setLayersInteract(int layerA, int layerB, bool interact);
  bool layersInteract(int layerA, int layerB) const;

  // Finds every trigger overlapping another enabled collider (triggers included) on an interacting
  // layer, of a group the trigger waits for (`ColliderDesc::listensTo`), and returns the pairs that were not overlapping at the previous call, sorted by
  // (trigger, other). A pair that separates and overlaps again is reported again; disabling or
  // removing either collider ends its pairs, so enabling it again reports them anew.
  // Only colliders added, moved or enabled since the previous call are asked about: a pair of two
  // colliders that stood still cannot have begun. The list lives until the next call.
  const std::vector<TriggerEntered>& updateTriggers();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::physics
