#pragma once
#include <variant>

#include <box2d/box2d.h>

#include "platform/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ShapeBox.h"

namespace platform::physics {

// Where a collider is put: scaled (a negative scale mirrors), then turned about z (degrees,
// counter-clockwise), then moved to `position`.
struct Placement {
  Vec2 position;
  float rotationDegrees = 0;
  Vec2 scale{1, 1};
  bool operator==(const Placement&) const = default;
};

// One collider of the collision world: what it was made as, and its shape as placed. The trees and
// the world keep their own marks on it, each named below with its keeper.
struct WorldCollider {
  ColliderId id = 0;
  ColliderDesc desc;
  Placement placement;
  std::variant<b2PolygonShape, b2CircleShape> shape;
  b2Transform xf;
  b2AABB aabb;          // the shape's own box where it is
  ShapeBox box;         // `shape`'s box wherever it goes at `placement`'s rotation
  bool shaped = false;  // `shape` is made for `placement.scale`

  // CollisionTrees: its box in a tree, and whether it meets the box of none it may pair with.
  int32 proxy = b2_nullNode;
  int tree = 0;
  bool alone = false;
  // CollisionWorld: switched on, and added, moved or switched on since the last trigger update.
  bool enabled = true;
  bool moved = false;

  // Puts the collider at `p`. The shape depends on the scale only, its turned corners on the rotation
  // too: a collider carried along (a shot, a sinking enemy) keeps both and gets a new position only.
  // Throws std::invalid_argument, with the collider as it was, for a shape too large once scaled.
  void place(const Placement& p);

  const b2Shape& b2shape() const {
    return std::visit([](const auto& s) -> const b2Shape& { return s; }, shape);
  }
  bool overlaps(const b2Shape& other, const b2Transform& otherXf) const {
    return b2TestOverlap(&b2shape(), 0, &other, 0, xf, otherXf);
  }

 private:
  void makeShape(Vec2 scale);
};

}  // namespace platform::physics
