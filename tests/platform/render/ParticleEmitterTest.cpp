// Particle emitters: one switched off with nothing left to move waits outside the frame ticks, and
// comes back when switched on or let out a burst, its particles moving as they would have; with
// nothing drawing, none is made.
#include <gtest/gtest.h>

#include "platform/PlatformComponents.h"
#include "platform/render/ParticleEmitter.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

using testing_support::TestWorld;

TEST(ParticleEmitter, AnIdleEmitterWaitsUntilItIsSwitchedOnOrLetsOutABurst) {
  TestWorld world(registerPlatformComponents);
  world.engine->worldDrawerAdded(true);  // as a window's renderer does
  world.scene("S", R"({"format": 1, "objects": [
    {"name": "Puff", "components": [{"type": "ParticleEmitter", "emitting": false, "burst": 3, "lifetime": 0.1,
                                     "lifetimeSpread": 0, "startSpeed": 6, "direction": 0, "spread": 0}]}]})");
  world.load("S");
  GameObject& object = *world.find("Puff");
  auto& puff = *object.getComponent<ParticleEmitter>();
  ASSERT_EQ(puff.particles().size(), 3u) << "the burst of its switching on";
  world.frames(3);
  EXPECT_NEAR(puff.particles().front().position.x, 6 * 3 / 60.0f, 1e-4) << "moved three frames";
  world.frames(5);
  EXPECT_TRUE(puff.particles().empty());
  EXPECT_TRUE(puff.updatesPaused());

  puff.setEmitting(true);  // 10 a second by default
  world.frames(12);
  EXPECT_FALSE(puff.particles().empty());
  puff.setEmitting(false);
  world.frames(12);
  EXPECT_TRUE(puff.particles().empty());
  object.setActive(false);
  object.setActive(true);
  ASSERT_EQ(puff.particles().size(), 3u);
  world.frames(1);
  EXPECT_NEAR(puff.particles().front().position.x, 6 / 60.0f, 1e-4) << "a burst while paused moves again";
}

// Nothing draws a headless run: its emitters let out nothing and wait outside the frame ticks, as
// its sounds play unmixed.
TEST(ParticleEmitter, WithNothingDrawingTheWorldNoParticleIsMade) {
  TestWorld world(registerPlatformComponents);
  world.scene("S", R"({"format": 1, "objects": [
    {"name": "Puff", "components": [{"type": "ParticleEmitter", "burst": 3, "rate": 60}]}]})");
  world.load("S");
  auto& puff = *world.find("Puff")->getComponent<ParticleEmitter>();
  world.frames(10);
  EXPECT_TRUE(puff.particles().empty());
  EXPECT_TRUE(puff.updatesPaused());
  EXPECT_TRUE(puff.emitting()) << "its settings stay as the scene has them";
}

}  // namespace
}  // namespace platform
