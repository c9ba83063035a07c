// A hit's flash waits outside the frame ticks until it is played, and runs its whole course each
// time it is, however long it waited.
#include <gtest/gtest.h>

#include "platform/PlatformComponents.h"
#include "platform/render/HitFlash.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

using testing_support::TestWorld;

TEST(HitFlash, WaitsOutsideTheFrameUntilPlayedAndRunsItsCourseEachTime) {
  TestWorld world(registerPlatformComponents);
  world.scene("S", R"({"format": 1, "objects": [
    {"name": "Hit", "components": [{"type": "HitFlash", "duration": 0.25}]}]})");
  world.load("S");
  auto& flash = *world.find("Hit")->getComponent<HitFlash>();
  world.frames(2);
  EXPECT_TRUE(flash.updatesPaused());
  for (int round = 0; round < 2; ++round) {
    world.frames(100);
    flash.Play({1, 0});
    EXPECT_FALSE(flash.updatesPaused()) << round;
    world.frames(14);  // 0.233 s of 0.25
    EXPECT_TRUE(flash.playing()) << round;
    world.frames(2);
    EXPECT_FALSE(flash.playing()) << round;
    world.frames(1);
    EXPECT_TRUE(flash.updatesPaused()) << round;
  }
}

}  // namespace
}  // namespace platform
