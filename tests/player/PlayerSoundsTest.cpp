// The runner's sounds follow what it does: a tap and a held jump sound apart, every landing is heard,
// and a fall out of the level sounds unlike a hit.
#include <gtest/gtest.h>

#include "game/Player.h"
#include "player/PlayerSounds.h"
#include "player/PlayerTestWorld.h"

using game::Player;
using game::PlayerSounds;
using testing_support::LevelScene;
using testing_support::PlayerTestWorld;

namespace {

class PlayerSoundsTest : public ::testing::Test {
 protected:
  void start(LevelScene s) {
    w.start(s);
    w.frames(5);
  }
  PlayerSounds& sounds() { return *w.player().getComponent<PlayerSounds>(); }
  // The sounds a jump held for `frames` frames makes, up to its landing.
  std::vector<std::string> jump(int frames) {
    std::vector<std::string> heard;
    int played = sounds().soundsPlayed();
    auto listen = [&] {
      if (sounds().soundsPlayed() == played) return;
      played = sounds().soundsPlayed();
      heard.push_back(sounds().lastSound());
    };
    w.hold();
    listen();
    for (int i = 1; i < frames; ++i) {
      w.frames(1);
      listen();
    }
    w.release();
    for (int i = 0; i < 120 && !w.controller().m_Grounded; ++i) {
      w.frames(1);
      listen();
    }
    w.frames(2);
    listen();
    return heard;
  }
  PlayerTestWorld w;
};

LevelScene flat() {
  LevelScene s;
  s.grounds = {{0, 0, 32}, {32, 0, 32}, {64, 0, 32}};
  s.endX = 90;
  return s;
}

TEST_F(PlayerSoundsTest, ATapAndAHeldJumpSoundApartAndBothLand) {
  start(flat());
  EXPECT_EQ(jump(1), (std::vector<std::string>{"jump", "land"}));
  EXPECT_EQ(jump(3), (std::vector<std::string>{"jump", "land"})) << "a short press is still a tap";
  EXPECT_EQ(jump(30), (std::vector<std::string>{"jump", "jump_held", "land"}));
}

TEST_F(PlayerSoundsTest, AFallOutOfTheLevelSoundsLikeAFall) {
  LevelScene pit;
  pit.grounds = {{0, 0, 16}};
  start(pit);
  for (int i = 0; i < 300 && !Player::isDead; ++i) w.frames(1);
  ASSERT_TRUE(Player::isDead);
  EXPECT_EQ(sounds().lastSound(), "death");
}

TEST_F(PlayerSoundsTest, AHitSoundsLikeAHit) {
  start(flat());
  Player::Die(w.player().position() + platform::Vec3{0.5f, 0.5f, 0});  // an enemy's hurt zone
  EXPECT_EQ(sounds().lastSound(), "hurt");
}

}  // namespace
