// The follow camera on screens of every shape: a fixed height of world, as much width as the screen
// has within 4:3 and 21:9, and the target at the same fraction of that width.
#include <gtest/gtest.h>

#include "platform/PlatformComponents.h"
#include "platform/Screen.h"
#include "platform/camera/VirtualCamera.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

class FollowCameraShape : public ::testing::Test {
 protected:
  FollowCameraShape() : world(registerPlatformComponents) {
    world.scene("S", R"({"format": 1, "objects": [
      {"name": "Main Camera", "position": [0, 0, -10]},
      {"name": "Follow", "components": [
        {"type": "VirtualCamera", "follow": "Runner", "mainCamera": "Main Camera", "orthographicSize": 5.5},
        {"type": "FramingFollower", "screenX": 0.32, "screenY": 0.36, "m_XDamping": 0, "m_YDamping": 0}]},
      {"name": "Runner", "position": [40, 1, 0]}]})");
    world.load("S");
  }
  VirtualCamera& camera() { return *world.find("Follow")->getComponent<VirtualCamera>(); }
  // Where the runner sits across the view, 0 at its left edge and 1 at its right.
  float runnerAcross() {
    world.frames(1);
    const float left = camera().framedPosition().x - camera().viewWidth() / 2;
    return (world.find("Runner")->position().x - left) / camera().viewWidth();
  }

  testing_support::TestWorld world;
};

TEST_F(FollowCameraShape, A16By9ScreenGivesTheViewWidthItAlwaysHad) {
  EXPECT_EQ(camera().viewWidth(), 5.5f * 2 * 16.0f / 9.0f);  // bit for bit: headless traces stay the same
  EXPECT_NEAR(runnerAcross(), 0.32f, 1e-5f);
}

TEST_F(FollowCameraShape, WiderScreensShowMoreWorldWithTheRunnerAtTheSameFraction) {
  struct Case {
    Vec2 screen;
    float width;  // of the view, in world units, for a height of 11
  };
  for (const Case c : {Case{{1024, 768}, 11 * 4 / 3.0f}, Case{{1690, 780}, 11 * 19.5f / 9}, Case{{2520, 1080}, 11 * 21 / 9.0f},
                       Case{{800, 800}, 11 * 4 / 3.0f}, Case{{4000, 1000}, 11 * 21 / 9.0f}}) {
    SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
    Screen::of(*world.engine).setSize(c.screen);
    EXPECT_NEAR(camera().viewWidth(), c.width, 1e-4f);
    EXPECT_FLOAT_EQ(camera().viewHeight(), 11);
    EXPECT_NEAR(runnerAcross(), 0.32f, 1e-5f);
  }
}

}  // namespace
}  // namespace platform
