#pragma once
#include <cstdint>
#include <variant>

#include "platform/Math.h"

namespace platform::physics {

// Handed out in creation order, starting at 1, and never reused; 0 never names a collider.
using ColliderId = std::uint32_t;

inline constexpr int kLayerCount = 32;
// Kinds of collider as triggers listen for them (the engine makes one of each tag a trigger waits
// for, and puts every other collider in group 0).
inline constexpr int kGroupCount = 32;
inline constexpr std::uint32_t kAllGroups = ~0u;

// Full width and height, centred at `offset` from the owner's origin.
struct BoxShape {
  Vec2 size;
  Vec2 offset;
};

struct CircleShape {
  float radius = 0;
  Vec2 offset;
};

struct ColliderDesc {
  std::variant<BoxShape, CircleShape> shape;
  int layer = 0;               // 0..31
  bool isTrigger = false;
  std::uint64_t userData = 0;  // the engine keeps its own reference to the owner here
  int group = 0;               // 0..31
  // A trigger pairs only with colliders of these groups: what nobody waits for is not looked for.
  std::uint32_t listensTo = kAllGroups;
};

// An axis-aligned box from its lower to its upper corner.
struct Box {
  Vec2 lower, upper;
  bool contains(const Box& other) const {
    return lower.x <= other.lower.x && lower.y <= other.lower.y && other.upper.x <= upper.x &&
           other.upper.y <= upper.y;
  }
};

struct RayHit {
  ColliderId collider = 0;
  Vec2 point;
  Vec2 normal;     // unit length, pointing out of the surface that was hit
  float distance;  // from the ray's origin, in world units
};

struct TriggerEntered {
  ColliderId trigger = 0;
  ColliderId other = 0;
  bool operator==(const TriggerEntered&) const = default;
};

}  // namespace platform::physics
