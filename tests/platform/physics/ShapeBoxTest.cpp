#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "platform/physics/ShapeBox.h"

namespace platform::physics {
namespace {

bool sameBits(b2Vec2 a, b2Vec2 b) {
  return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
         std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
}

// The box must be Box2D's to the last bit, or a trigger would begin a step earlier or later than it
// did: boxes and circles, off centre, turned any way, anywhere in a level and far beyond.
TEST(ShapeBoxTest, GivesBox2DsOwnBoxToTheLastBit) {
  std::mt19937 random(11);
  const auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
  for (int i = 0; i < 20000; ++i) {
    b2PolygonShape polygon;
    polygon.SetAsBox(uniform(0.005f, 20), uniform(0.005f, 20), b2Vec2(uniform(-3, 3), uniform(-3, 3)), 0);
    b2CircleShape round;
    round.m_radius = uniform(0.005f, 5);
    round.m_p.Set(uniform(-3, 3), uniform(-3, 3));
    const float angle = i % 4 == 0 ? 0.0f : uniform(-7, 7);
    const float reach = i % 3 == 0 ? 10000.0f : 200.0f;
    const b2Transform xf(b2Vec2(uniform(-reach, reach), uniform(-reach, reach)), b2Rot(angle));
    for (const b2Shape* shape : {static_cast<const b2Shape*>(&polygon), static_cast<const b2Shape*>(&round)}) {
      b2AABB expected;
      shape->ComputeAABB(&expected, xf, 0);
      const b2AABB box = ShapeBox(*shape, xf.q).at(xf.p);
      ASSERT_TRUE(sameBits(box.lowerBound, expected.lowerBound) && sameBits(box.upperBound, expected.upperBound))
          << "case " << i << ", " << (shape == &round ? "circle" : "box");
    }
  }
}

}  // namespace
}  // namespace platform::physics
