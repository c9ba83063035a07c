#pragma once

#include <box2d/box2d.h>

namespace platform::physics {

// The box around a shape at any position, for one rotation: the shape's corners are turned once and
// their least and greatest kept, so a collider carried along without turning (a sinking enemy, a
// shot, the runner) gets its box from four additions instead of turning every corner again.
//
// The floats are those of Box2D's own ComputeAABB, which adds the position to every turned corner
// and keeps the least and the greatest: rounding keeps the order of sums, so adding the position to
// the least corner gives the least sum.
class ShapeBox {
 public:
  ShapeBox() = default;
  ShapeBox(const b2Shape& shape, const b2Rot& rotation);

  b2AABB at(b2Vec2 position) const;

 private:
  b2Vec2 low_{0, 0}, high_{0, 0};  // the turned corners' least and greatest, about the position
  float skin_ = 0;                 // the rounding Box2D puts around the corners
};

}  // namespace platform::physics
