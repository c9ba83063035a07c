// Death motion and knock-back, falling out of the level, and the order of the retry.
#include <gtest/gtest.h>

#include "player/PlayerTestWorld.h"

using game::LevelManager;
using game::Player;
using testing_support::kTestTuning;
using testing_support::LevelScene;
using testing_support::PlayerTestWorld;

namespace {

// Two ground pieces in a row keep the runner on its feet for the whole test, and the shared tuning
// gives round steps: running covers 6 / 60 = 0.1 per frame.
LevelScene running() {
  LevelScene s;
  s.grounds = {{0, 0, 32}, {32, 0, 32}};
  s.playerOverride = kTestTuning;
  return s;
}

TEST(DeathMotion, AKillerFromBelowKnocksTheRunnerBackSoItStopsAtOnce) {
  PlayerTestWorld w;
  w.start(running());
  w.frames(10);
  const float x = w.x();
  Player::Die(w.player().position() + platform::Vec3{0.5f, 0.5f, 0});  // below the head: knock-back
  EXPECT_TRUE(Player::isDead);
  EXPECT_EQ(Player::numOfLives, 2);
  // The knock-back is added to the running step of 0.1, giving -3.15. The upward push is the
  // take-off value, maxJumpVel 0.6 times jumpVelMult 0.5. Both are read before another frame runs,
  // because the first death step already changes them.
  EXPECT_FLOAT_EQ(w.controller().velocity().x, 0.1f - 3.25f);
  EXPECT_FLOAT_EQ(w.controller().jumpVelocity(), 0.3f);
  w.frames(20);
  EXPECT_FLOAT_EQ(w.x(), x) << "the first death step sets the negative displacement to 0";
  EXPECT_FLOAT_EQ(w.y(), 0) << "on the ground the death motion drops the upward push";
  EXPECT_EQ(w.controller().skeletonAnimation->currentName(), "010_faint") << "the faint follows the hit";
}

TEST(DeathMotion, AKillerFromAboveLetsTheRunnerSlideOnAndSlowDown) {
  PlayerTestWorld w;
  LevelScene s = running();
  // A slowdown of 0.02 instead of the shared 0.1, which would use up the whole running step at
  // once, spreads the slide over several frames: 0.1 becomes 0.08, 0.06, 0.04, then 0.02.
  s.playerOverride = R"({"PlayerCharacterController": {"maxJumpVel": 0.6, "jumpVelMult": 0.5, "deadSlowdownStep": 0.02},
                         "PlayerMovement": {"speed": 6}})";
  w.start(s);
  w.frames(10);
  Player::Die(w.player().position() + platform::Vec3{0, 1, 0});  // one unit up: no knock-back
  std::vector<float> steps;
  // Measuring each frame on its own shows the slowdown per step, which the total distance would
  // hide.
  for (int i = 0; i < 4; ++i) {
    const float before = w.x();
    w.frames(1);
    steps.push_back(w.x() - before);
  }
  EXPECT_NEAR(steps[0], 0.08f, 1e-5);
  EXPECT_NEAR(steps[1], 0.06f, 1e-5);
  EXPECT_NEAR(steps[3], 0.02f, 1e-5);
  EXPECT_EQ(w.controller().skeletonAnimation->currentName(), "005_gethit");
}

TEST(FallOut, TheLowestHeightIsAWholeNumberAndStrictlyBelowItKills) {
  for (const auto& [y, dies] : {std::pair{-5.0f, false}, std::pair{-5.01f, true}}) {
    PlayerTestWorld w;
    LevelScene s;
    s.grounds = {{100, 0, 4}};  // nothing under the runner
    s.playerY = y;
    // A halted runner stays at its starting height, so the -5 case tests the limit itself; any
    // fall during the 30 frames would carry it below.
    s.playerOverride = R"({"PlayerCharacterController": {"shouldMove": false}})";
    w.start(s);
    w.frames(30);
    EXPECT_EQ(Player::isDead, dies) << "y = " << y;
    EXPECT_EQ(Player::numOfLives, dies ? 2 : 3) << "one life per death, though every tick sees the fall";
  }
}

TEST(Retry, ResetsTheLevelInPlaceInItsOrder) {
  PlayerTestWorld w;
  w.start(running());
  w.frames(60);  // past the start sign
  ASSERT_TRUE(LevelManager::levelStarted);
  // Coins are added so that the zero after the retry proves a reset.
  Player::AddCoins(10);
  Player::Die(w.player().position());
  w.frames(5);

  struct Seen {
    bool dead, started;
    float x;
  };
  std::vector<Seen> atEvent;
  // The state is copied while the event runs, since after Reset returns only the final values are
  // left to see.
  LevelManager::ResetGameEvent.addListener([&] { atEvent.push_back({Player::isDead, LevelManager::levelStarted, w.x()}); });
  w.movement().Reset();

  // The reset event comes before the character, the level and the position are reset.
  ASSERT_EQ(atEvent.size(), 1u);
  EXPECT_TRUE(atEvent[0].dead);
  EXPECT_TRUE(atEvent[0].started);
  EXPECT_GT(atEvent[0].x, 1);
  EXPECT_FALSE(Player::isDead);
  EXPECT_FALSE(LevelManager::levelStarted);
  EXPECT_EQ(Player::numOfCoins, 0);
  EXPECT_EQ(Player::numOfLives, 2) << "lives keep the value the death left";
  EXPECT_EQ(w.player().position(), w.movement().startPoint());
  EXPECT_TRUE(w.controller().shouldMove);
  EXPECT_EQ(w.controller().skeletonAnimation->currentName(), "002_run");
}

}  // namespace
