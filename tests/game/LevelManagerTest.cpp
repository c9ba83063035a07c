// The level's phases, camera shake and the level navigation by scene name.
#include <gtest/gtest.h>

#include "game/GameSettings.h"
#include "player/PlayerTestWorld.h"

using game::LevelManager;
using game::Player;
using testing_support::GameWorld;
using testing_support::LevelScene;
using testing_support::PlayerTestWorld;

namespace {

// Moves a runner past the level's markers, shakes the camera and steps between levels, checking
// LevelManager's static state after counted frames. The phase tests place a runner of speed 0 by
// hand, since each phase depends on its x alone. The navigation tests load bare scenes and read
// the name of the one that follows. Player's level number is static, so a test sets it before it
// navigates.
LevelScene standingAt(float x) {
  LevelScene s;
  s.playerX = x;
  s.grounds = {{0, 0, 32}, {32, 0, 32}, {64, 0, 32}};
  // With speed 0 the runner's x changes only through setPosition, so a test can put it exactly on
  // a threshold.
  s.playerOverride = R"({"PlayerMovement": {"speed": 0}})";
  s.startX = 3;
  s.endX = 20;
  return s;
}

TEST(LevelPhases, AMarkerIsPassedOnlyByAStrictlyGreaterX) {
  PlayerTestWorld w;
  w.start(standingAt(3));
  w.frames(5);
  EXPECT_FALSE(LevelManager::levelStarted);
  w.player().setPosition({3.001f, 0, 0});
  w.frames(1);
  EXPECT_TRUE(LevelManager::levelStarted);
  EXPECT_EQ(LevelManager::getInstance()->camController->follow.get(), &w.player());

  w.player().setPosition({30, 0, 0});  // exactly the end point + 10
  w.frames(1);
  EXPECT_TRUE(LevelManager::levelComplete);
  // The end screen needs an x greater than 20 + 10. Three more frames at exactly 30 show that
  // waiting there does not bring it up.
  w.frames(3);
  EXPECT_FALSE(LevelManager::getInstance()->isEndShown());
  w.player().setPosition({30.01f, 0, 0});
  w.frames(1);
  EXPECT_TRUE(LevelManager::getInstance()->isEndShown());
  EXPECT_FALSE(w.controller().shouldMove) << "the runner stops at the end screen";
}

TEST(LevelPhases, PassingStartAndEndInOneFrameStartsThenCompletesNextFrame) {
  PlayerTestWorld w;
  w.start(standingAt(0));
  w.frames(2);
  // 25 is past both markers, 3 and 20, but a frame takes just one phase step. The height of 0.5
  // keeps the runner off the ground, so that the end marker's copied height differs from 0.
  w.player().setPosition({25, 0.5f, 0});
  w.frames(1);
  EXPECT_TRUE(LevelManager::levelStarted);
  EXPECT_FALSE(LevelManager::levelComplete);
  w.frames(1);
  EXPECT_TRUE(LevelManager::levelComplete);
  ASSERT_GT(w.y(), 0);  // still falling from where it was put
  EXPECT_EQ(LevelManager::getInstance()->endPoint->position(), (platform::Vec3{20, w.y(), 0}))
      << "the end marker takes the runner's height and depth 0; its x stays";
}

TEST(CameraShake, ANewShakeReplacesTheRunningOneAndThePausedClockStopsIt) {
  PlayerTestWorld w;
  w.start(standingAt(0));
  w.frames(1);
  auto& noise = *LevelManager::getInstance()->shakeChannel;
  LevelManager::ShakeCamera(1, 1);
  w.frames(6);
  // The first shake still has about 0.9 s to go here. If it were kept, the gain would not be 0 at
  // the end of the test.
  LevelManager::ShakeCamera(0.5f, 0.2f);
  EXPECT_EQ(noise.m_AmplitudeGain, 0.5f);
  w.engine->clock().setTimeScale(0);
  w.frames(100);
  EXPECT_EQ(noise.m_AmplitudeGain, 0.5f) << "no decay while the clock is stopped";
  EXPECT_FLOAT_EQ(LevelManager::shakeTimeLeft(), 0.2f);
  w.engine->clock().setTimeScale(1);
  // 12 frames are nominally the whole 0.2 s, yet the gain is still full: it holds its value
  // instead of fading. The two frames after that leave room for rounding in the summed frame
  // times.
  w.frames(12);
  EXPECT_EQ(noise.m_AmplitudeGain, 0.5f);
  w.frames(2);
  EXPECT_EQ(noise.m_AmplitudeGain, 0.0f) << "stops about 0.2 s after the second call";
}

class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    // minLvl is 3 so that the tests can tell the fixed floor of 1 from the configured first level.
    // Level 2 alone has a variant.
    world.templ("Settings", R"({"format": 1, "object": {"name": "Settings", "children": [
      {"name": "GameSettings", "components": [{"type": "GameSettings", "minLvl": 3, "maxLvl": 4,
        "levels": [{"lvl": 2, "options": ["b"]}]}]},
      {"name": "SceneTransition", "components": [{"type": "StateAnimator", "transitions": [{"trigger": "in", "to": "in"}, {"trigger": "out", "to": "out"}], "states": [{"name": "in"}, {"name": "out"}]},
                                                 {"type": "SceneTransition", "transition": "SceneTransition"}]}]}})");
    for (const char* name : {"Level-1", "Level-2", "Level-2b", "Level-3", "Level-4"})
      world.scene(name, R"({"format": 1, "objects": [{"name": "Settings", "template": "Settings"}]})");
    world.load("Level-1");
    world.frames(1);
  }
  // The scene name is read one frame after the call, because the load is carried out by then.
  std::string after(void (*navigate)()) {
    navigate();
    world.frames(1);
    return world.engine->sceneName();
  }
  GameWorld world;
};

TEST_F(Navigation, NextAndPreviousStopAtTheEndsAndDrawAVariantEachTime) {
  Player::currentLvl = 4;
  EXPECT_EQ(after(&LevelManager::NextLvl), "Level-4") << "at the last level the same number loads again";
  Player::currentLvl = 1;
  EXPECT_EQ(after(&LevelManager::PrevLvl), "Level-1") << "the floor is 1, not the first level";
  std::set<std::string> seen;
  for (int i = 0; i < 30; ++i) {
    // Set back each round so that every draw is for level 2. With two even outcomes, 30 rounds
    // miss one of them about once in 500 million runs.
    Player::currentLvl = 1;
    seen.insert(after(&LevelManager::NextLvl));
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Level-2", "Level-2b"}));
}

TEST_F(Navigation, RestartLoadsLevel1WithAFreshGame) {
  Player::currentLvl = 4;
  Player::numOfLives = 0;
  LevelManager::gameOver = true;
  EXPECT_EQ(after(&LevelManager::RestartGame), "Level-1");
  EXPECT_EQ(Player::currentLvl, 1) << "whatever the first level is";
  EXPECT_EQ(Player::numOfLives, 3);
  EXPECT_FALSE(LevelManager::gameOver);
}

}  // namespace
