// A collider of the collision world placed again and again keeps the shape made for its scale and the
// corners turned for its rotation, yet its box is always Box2D's own for the shape where it is.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <stdexcept>

#include "platform/physics/WorldCollider.h"

namespace platform::physics {
namespace {

bool sameBits(b2Vec2 a, b2Vec2 b) {
  return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
         std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
}

// Box2D's box for a fresh shape of `desc` at `p`, made the plain way.
b2AABB freshBox(const ColliderDesc& desc, const Placement& p) {
  WorldCollider fresh;
  fresh.desc = desc;
  fresh.place(p);
  b2AABB box;
  fresh.b2shape().ComputeAABB(&box, fresh.xf, 0);
  return box;
}

TEST(WorldColliderTest, ItsBoxIsBox2DsOwnThroughMovesTurnsAndScales) {
  std::mt19937 random(3);
  const auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
  const ColliderDesc shapes[] = {{BoxShape{{2, 0.5f}, {0.3f, -0.2f}}}, {CircleShape{0.7f, {-0.4f, 0.1f}}}};
  for (const ColliderDesc& desc : shapes) {
    WorldCollider c;
    c.desc = desc;
    Placement p{{1, 2}, 0, {1, 1}};
    c.place(p);
    for (int step = 0; step < 3000; ++step) {
      const int what = std::uniform_int_distribution<int>(0, 9)(random);
      // Mostly carried along, now and then turned (to -0 too), scaled (mirrored too) or thrown far.
      if (what < 6) p.position = {p.position.x + uniform(-0.3f, 0.3f), p.position.y + uniform(-0.3f, 0.3f)};
      else if (what == 6) p.rotationDegrees = step % 2 ? -0.0f : uniform(-400, 400);
      else if (what == 7) p.scale = {uniform(-3, 3), uniform(-3, 3)};
      else if (what == 8) p.position = {uniform(-5000, 5000), uniform(-50, 50)};
      c.place(p);
      const b2AABB expected = freshBox(desc, p);
      b2AABB own;
      c.b2shape().ComputeAABB(&own, c.xf, 0);
      ASSERT_TRUE(sameBits(c.aabb.lowerBound, expected.lowerBound) && sameBits(c.aabb.upperBound, expected.upperBound))
          << "step " << step;
      ASSERT_TRUE(sameBits(own.lowerBound, expected.lowerBound)) << "the shape itself is where its box says, step " << step;
    }
  }
}

TEST(WorldColliderTest, AScaleTooLargeLeavesItAsItWas) {
  WorldCollider c;
  c.desc = {BoxShape{{2, 1}, {}}};
  c.place({{4, 0}, 0, {1, 1}});
  const b2AABB before = c.aabb;
  EXPECT_THROW(c.place({{5, 0}, 0, {3e38f, 1}}), std::invalid_argument);
  EXPECT_TRUE(sameBits(c.aabb.lowerBound, before.lowerBound) && sameBits(c.aabb.upperBound, before.upperBound));
  EXPECT_EQ(c.placement, (Placement{{4, 0}, 0, {1, 1}}));
  c.place({{5, 0}, 0, {1, 1}});
  EXPECT_FLOAT_EQ(c.aabb.GetCenter().x, 5) << "and it is placed as before after it";
}

}  // namespace
}  // namespace platform::physics
