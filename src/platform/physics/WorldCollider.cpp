#include "platform/physics/WorldCollider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

namespace platform::physics {

namespace {

// A scale of 0 (a flip animation passing edge-on) leaves a sliver rather than a shape Box2D cannot test.
constexpr float kMinExtent = b2_linearSlop;

// Keeps an extent usable after scaling, rejecting sizes that overflowed.
float scaledExtent(float extent, float scale) {
  const float scaled = std::abs(extent * scale);
  if (!std::isfinite(scaled))
    throw std::invalid_argument(fmt::format("collider is too large once scaled: {} times {}", extent, scale));
  return std::max(scaled, kMinExtent);
}

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }

}  // namespace

void WorldCollider::place(const Placement& p) {
  const bool reshaped = !shaped || !(p.scale == placement.scale);
  if (reshaped) makeShape(p.scale);
  // To the bit: a turn of -0 degrees is set up as such.
  const bool turned = reshaped || !sameBits(p.rotationDegrees, placement.rotationDegrees);
  placement = p;
  if (turned) {
    xf.Set(toB2(p.position), p.rotationDegrees * kDegToRad);
    box = ShapeBox(b2shape(), xf.q);
  } else {
    xf.p = toB2(p.position);
  }
  aabb = box.at(xf.p);
}

void WorldCollider::makeShape(Vec2 s) {
  if (const auto* box = std::get_if<BoxShape>(&desc.shape)) {
    b2PolygonShape polygon;
    polygon.SetAsBox(scaledExtent(box->size.x, s.x) / 2, scaledExtent(box->size.y, s.y) / 2,
                     b2Vec2(box->offset.x * s.x, box->offset.y * s.y), 0);
    shape = polygon;
  } else {
    const auto& circle = std::get<CircleShape>(desc.shape);
    b2CircleShape round;
    round.m_radius = scaledExtent(circle.radius, std::max(std::abs(s.x), std::abs(s.y)));
    round.m_p = b2Vec2(circle.offset.x * s.x, circle.offset.y * s.y);
    shape = round;
  }
  shaped = true;
}

}  // namespace platform::physics
