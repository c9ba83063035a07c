/*
 * Reduces a shape to two turned corners and a radius once, then moves that box to each position
 * asked for.
 */
#include "platform/physics/ShapeBox.h"

namespace platform::physics {

ShapeBox::ShapeBox(const b2Shape& shape, const b2Rot& rotation) : skin_(shape.m_radius) {
  // A circle's two corners coincide at its centre: turned to (1, 0) with radius 0.5, at (10, 0) it
  // spans x 10.5 to 11.5.
  if (shape.GetType() == b2Shape::e_circle) {
    low_ = high_ = b2Mul(rotation, static_cast<const b2CircleShape&>(shape).m_p);
    return;
  }
  const auto& polygon = static_cast<const b2PolygonShape&>(shape);
  low_ = high_ = b2Mul(rotation, polygon.m_vertices[0]);
  for (int32 i = 1; i < polygon.m_count; ++i) {
    const b2Vec2 corner = b2Mul(rotation, polygon.m_vertices[i]);
    low_ = b2Min(low_, corner);
    high_ = b2Max(high_, corner);
  }
}

b2AABB ShapeBox::at(b2Vec2 position) const {
  b2AABB box;
  box.lowerBound = b2Vec2((low_.x + position.x) - skin_, (low_.y + position.y) - skin_);
  box.upperBound = b2Vec2((high_.x + position.x) + skin_, (high_.y + position.y) + skin_);
  return box;
}

}  // namespace platform::physics
