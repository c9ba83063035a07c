// The follow camera up and down: it frames the height the target stands at, keeps still through a
// jump, moves when the target lands higher or lower, and holds a target that leaves the band around
// the view's middle at the band's edge at once, so a fall never leaves the view.
#include <gtest/gtest.h>

#include "platform/camera/VirtualCamera.h"

namespace platform {
namespace {

constexpr float kViewWidth = 19.56f, kViewHeight = 11, kStep = 1.0f / 60;

// The level camera's framing: the footing at 36 % of the height, the band from 20 % to 80 %.
void setLevelFraming(FramingFollower& f) {
  f.screenX = 0.32f;
  f.screenY = 0.36f;
  f.m_XDamping = 0.25f;
  f.m_YDamping = 0.9f;
  f.bandHeight = 0.6f;
}

// Where the target's feet are in the view, 0 at the bottom edge and 1 at the top.
float placeInView(Vec3 camera, float targetY) { return (targetY - (camera.y - kViewHeight / 2)) / kViewHeight; }

struct Follow {
  Follow() { setLevelFraming(framing); }
  FramingFollower framing;
  Vec3 camera;
  bool placed = false;
  Vec3 frame(Vec3 target, bool standing) {
    camera = framing.follow(camera, target, standing, placed, kViewWidth, kViewHeight, kStep);
    placed = true;
    return camera;
  }
};

TEST(FollowCameraBand, AJumpInsideTheBandDoesNotMoveTheView) {
  Follow f;
  const float onGround = f.frame({0, 0, 0}, true).y;
  EXPECT_NEAR(placeInView(f.camera, 0), 0.36f, 1e-5f);
  // Up 3 units (to 63 % of the view) and down again.
  for (float y : {0.5f, 1.5f, 2.5f, 3.0f, 2.0f, 1.0f, 0.2f}) EXPECT_EQ(f.frame({1, y, 0}, false).y, onGround) << y;
  EXPECT_EQ(f.frame({1, 0, 0}, true).y, onGround) << "landing where it took off";
}

TEST(FollowCameraBand, LandingHigherOrLowerMovesTheViewWithItsDamping) {
  for (const float ground : {2.0f, -1.5f}) {
    Follow f;
    const float start = f.frame({0, 0, 0}, true).y;
    f.frame({0, ground * 0.5f, 0}, false);  // in the air: the view waits
    EXPECT_EQ(f.camera.y, start);
    const float firstStep = f.frame({0, ground, 0}, true).y - start;
    EXPECT_GT(firstStep * ground, 0) << "it starts moving towards the new footing";
    EXPECT_LT(std::abs(firstStep), std::abs(ground) * 0.2f) << "but catches up over m_YDamping, not at once";
    for (int i = 0; i < 60; ++i) f.frame({0, ground, 0}, true);
    EXPECT_NEAR(placeInView(f.camera, ground), 0.36f, 0.01f) << "after 0.9 s the footing is framed again";
  }
}

TEST(FollowCameraBand, ATargetLeavingTheBandIsHeldAtItsEdgeAtOnce) {
  struct Case {
    const char* what;
    float y;
    float heldAt;
  };
  for (const Case c : {Case{"a jump higher than the band", 6.0f, 0.8f}, Case{"a fall into a pit", -3.0f, 0.2f},
                       Case{"a long fall", -20.0f, 0.2f}}) {
    Follow f;
    f.frame({0, 0, 0}, true);
    f.frame({0, c.y, 0}, false);
    EXPECT_NEAR(placeInView(f.camera, c.y), c.heldAt, 1e-4f) << c.what;
    EXPECT_TRUE(f.framing.heightLockedToTarget()) << c.what;
  }
}

TEST(FollowCameraBand, AFallingRunnerStaysInTheViewEveryFrame) {
  Follow f;
  f.frame({0, 0, 0}, true);
  float y = 0, fallSpeed = 0;
  for (int step = 0; step < 120; ++step) {
    fallSpeed += 0.02f;  // per step, as the jump model lowers its displacement
    y -= fallSpeed;
    f.frame({static_cast<float>(step) * 0.15f, y, 0}, false);
    ASSERT_GE(placeInView(f.camera, y), 0.2f - 1e-4f) << "step " << step;
  }
}

TEST(FollowCameraBand, WithNoVerticalDampingAStandingTargetIsFollowedExactly) {
  // What the level manager sets to follow the ending's rocket, which has no footing of its own.
  Follow f;
  f.framing.m_YDamping = 0;
  f.frame({0, 0, 0}, true);
  for (float y : {0.5f, 2.0f, 4.5f}) {
    f.frame({0, y, 0}, true);
    EXPECT_NEAR(placeInView(f.camera, y), 0.36f, 1e-5f) << y;
    EXPECT_TRUE(f.framing.heightLockedToTarget());
  }
}

TEST(FollowCameraBand, AcrossTheLookAheadStaysAsItWas) {
  Follow f;
  f.frame({10, 0, 0}, true);
  EXPECT_NEAR(f.camera.x, 10 + (0.5f - 0.32f) * kViewWidth, 1e-4f);
  f.frame({11, 3, 0}, false);
  const Vec3 wanted = f.framing.desiredPosition({11, 3, 0}, kViewWidth, kViewHeight);
  EXPECT_GT(f.camera.x, 10 + (0.5f - 0.32f) * kViewWidth);
  EXPECT_LT(f.camera.x, wanted.x) << "horizontally it still catches up over m_XDamping";
}

}  // namespace
}  // namespace platform
