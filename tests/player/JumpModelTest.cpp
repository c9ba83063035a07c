// The jump model: take-off, held and released gravity, the fall bounds, landing, the jump buffer,
// the kill hop's late-jump window, and a halted runner.
#include <gtest/gtest.h>

#include "player/PlayerTestWorld.h"

using game::PlayerMovement;
using testing_support::kTestTuning;
using testing_support::LevelScene;
using testing_support::PlayerTestWorld;

namespace {

LevelScene flatGround(float playerY = 0) {
  LevelScene s;
  s.grounds = {{0, 0, 32}, {32, 0, 32}, {64, 0, 32}};
  s.playerY = playerY;
  s.playerOverride = kTestTuning;
  return s;
}

TEST(JumpModel, RisesByTheTakeOffAndHeldGravityIsAThirdOfReleasedGravity) {
  PlayerTestWorld w;
  w.start(flatGround());
  w.frames(3);
  ASSERT_TRUE(w.controller().m_Grounded);
  w.hold();  // the press is seen in this frame's tick
  std::vector<float> rises;
  for (int i = 0; i < 4; ++i) {
    const float before = w.y();
    w.hold();
    rises.push_back(w.y() - before);
  }
  EXPECT_NEAR(rises[0], 0.3f, 1e-5) << "the take-off displacement is applied in its own step";
  EXPECT_NEAR(rises[1], 0.29f, 1e-5);
  EXPECT_NEAR(rises[2], 0.28f, 1e-5);
  w.release();  // this frame's step still saw the press held
  const float before = w.y();
  w.frames(1);
  EXPECT_NEAR(w.y() - before, 0.26f - 0.0325f, 1e-4) << "released: 3.25 times the gravity at once";
  EXPECT_EQ(w.controller().skeletonAnimation->currentName(), "003_jump");
}

TEST(JumpModel, FallsAreBoundedAtHalfTheSpeedWhileHeldAndLandingSnapsAndRuns) {
  PlayerTestWorld w;
  w.start(flatGround(30));
  for (int i = 0; i < 60; ++i) w.hold();
  float before = w.y();
  w.hold();
  EXPECT_NEAR(w.y() - before, -0.2f, 1e-5);
  for (int i = 0; i < 20; ++i) w.release();
  before = w.y();
  w.frames(1);
  EXPECT_NEAR(w.y() - before, -0.4f, 1e-5);
  EXPECT_EQ(w.controller().skeletonAnimation->currentName(), "004_fall");

  ASSERT_GT(w.untilGrounded(), 0);
  EXPECT_EQ(w.y(), 0.0f) << "the landing step snaps onto the ground object's height";
  w.frames(1);
  EXPECT_EQ(w.controller().jumpVelocity(), 0.0f);
  auto* run = w.controller().skeletonAnimation->current();
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->animationName(), "002_run");
  EXPECT_FLOAT_EQ(run->timeScale(), 1.25f);
}

// Frames from a drop at y = 6 to the frame whose physics step finds the ground.
int landingFrame() {
  PlayerTestWorld w;
  w.start(flatGround(6));
  return w.untilGrounded();
}

// Drops the runner, taps `framesBefore` frames before the landing frame (down and up within the frame, so
// the fall itself is unchanged), and reports whether the runner left the ground again in the landing frame.
bool jumpsOnLanding(int framesBefore) {
  const int landing = landingFrame();
  PlayerTestWorld w;
  w.start(flatGround(6));
  for (int f = 1; f < landing; ++f) {
    if (f == landing - framesBefore)
      w.frame([](platform::Input& in) {
        in.pressVirtualButton("Jump");
        in.releaseVirtualButton("Jump");
      });
    else
      w.frames(1);
  }
  w.frames(1);  // the landing frame
  return w.controller().jumpVelocity() > 0 && w.y() > 0;
}

TEST(JumpBuffer, APressJustBeforeLandingJumpsAndOneTooEarlyIsDropped) {
  ASSERT_GT(landingFrame(), 15);
  EXPECT_TRUE(jumpsOnLanding(3)) << "0.05 s before landing";
  EXPECT_FALSE(jumpsOnLanding(12)) << "0.2 s before landing";
}

TEST(JumpBuffer, OnePressNeverJumpsTwice) {
  PlayerTestWorld w;
  w.start(flatGround());
  w.frames(3);
  int takeOffs = 0;
  bool wasGrounded = true;
  for (int f = 0; f < 150; ++f) {
    w.hold();  // one press, held through the jump and the landing
    if (wasGrounded && !w.controller().m_Grounded && w.controller().jumpVelocity() > 0) ++takeOffs;
    wasGrounded = w.controller().m_Grounded;
  }
  EXPECT_EQ(takeOffs, 1);
}

// A kill hop in the air (a stomp during a held jump), then a new press `delay` seconds later: does the
// runner start another jump in the air?
bool jumpsAfterKillHop(double delay) {
  PlayerTestWorld w;
  w.start(flatGround());
  w.frames(3);
  for (int i = 0; i < 10; ++i) w.hold();
  PlayerMovement::killedEnemy = true;
  w.hold();  // the hop's step
  EXPECT_FALSE(PlayerMovement::killedEnemy) << "the hop consumes the flag";
  const int pressFrame = static_cast<int>(delay * 60 + 0.5);
  for (int i = 1; i < pressFrame - 1; ++i) w.hold();
  w.release();
  w.hold();  // a new press, seen `delay` seconds after the hop
  const float before = w.controller().jumpVelocity();
  w.hold();
  EXPECT_FALSE(w.controller().m_Grounded);
  return w.controller().jumpVelocity() > before;
}

TEST(LateJumpWindow, OpensForAQuarterSecondAfterAKillHopOnly) {
  EXPECT_TRUE(jumpsAfterKillHop(0.2));
  EXPECT_FALSE(jumpsAfterKillHop(0.3));
}

TEST(JumpModel, AHaltedRunnerTakesOffWithoutMovingAndRisesOnceReleased) {
  PlayerTestWorld w;
  w.start(flatGround());
  w.frames(3);
  w.controller().shouldMove = false;
  const platform::Vec3 at = w.player().position();
  w.hold();
  w.release();
  w.frames(5);
  EXPECT_EQ(w.player().position(), at);
  EXPECT_EQ(w.controller().skeletonAnimation->currentName(), "003_jump");
  EXPECT_FLOAT_EQ(w.controller().jumpVelocity(), 0.3f) << "still on the ground: no gravity step";
  w.controller().shouldMove = true;
  w.frames(1);
  EXPECT_NEAR(w.y(), 0.3f, 1e-5);
}

TEST(GroundCheck, WithTwoGroundPiecesUnderTheProbeTheLastOneFoundSetsTheHeight) {
  for (bool higherFirst : {true, false}) {
    PlayerTestWorld w;
    LevelScene s = flatGround(2);
    const LevelScene::Ground high{0.5f, 0.1f, 4}, low{-0.5f, 0, 4};
    s.grounds = higherFirst ? std::vector<LevelScene::Ground>{high, low} : std::vector<LevelScene::Ground>{low, high};
    s.playerOverride = R"({"PlayerMovement": {"speed": 0}})";
    w.start(s);
    ASSERT_GT(w.untilGrounded(), 0);
    EXPECT_FLOAT_EQ(w.y(), higherFirst ? 0.0f : 0.1f);
  }
}

}  // namespace
