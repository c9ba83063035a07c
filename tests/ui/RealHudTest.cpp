// The game's own HUD in a level, pressed where a player presses: taps on the interface are not jumps, and
// the level menu's settings window opens again after it was closed.
#include <gtest/gtest.h>

#include "audio/SettingsController.h"
#include "player/PlayerTestWorld.h"
#include "ui/UIController.h"

using namespace testing_support;

namespace {

class RealHudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LevelScene s;
    s.grounds = {{0, 0, 32}, {32, 0, 32}};
    s.extraObjects = R"({"name": "HUD", "template": "HUD"},)";
    w.start(s);
    w.frames(5);
  }
  void click(float x, float y) {
    w.frame([&](platform::Input& in) { in.pressMouse(0, {x, y}); });
    w.frame([&](platform::Input& in) { in.releaseMouse(0, {x, y}); });
  }
  bool menuOpen() { return game::UIController::getInstance()->menuWindow->activeSelf(); }
  PlayerTestWorld w;
};

// Where the game's HUD puts its buttons in a 1280 x 720 window.
constexpr float kPauseX = 1210, kPauseY = 64, kMainX = 640, kMainY = 572, kSettingsX = 788, kSettingsY = 572;
// The settings window's close button, on the lower edge of its panel, which covers the menu's buttons.
constexpr float kCloseX = 640, kCloseY = 625;

TEST_F(RealHudTest, PausingAndResumingWithTheButtonsMakesNoJumpButATapOnTheSkyDoes) {
  click(kPauseX, kPauseY);
  ASSERT_TRUE(menuOpen());
  click(kMainX, kMainY);  // Resume
  ASSERT_FALSE(menuOpen());
  w.frames(20);
  EXPECT_TRUE(w.controller().m_Grounded) << "neither click was a jump";
  EXPECT_EQ(w.y(), 0);
  click(640, 300);
  w.frames(2);
  EXPECT_GT(w.y(), 0) << "a tap on the world is a jump";
}

TEST_F(RealHudTest, TheSettingsWindowOpensAgainAfterItWasClosed) {
  click(kPauseX, kPauseY);
  click(kSettingsX, kSettingsY);
  auto* settings = game::SettingsController::getInstance();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->settingsWindow->activeInHierarchy());
  click(kCloseX, kCloseY);
  EXPECT_FALSE(settings->settingsWindow->activeInHierarchy());
  click(kSettingsX, kSettingsY);
  EXPECT_TRUE(game::SettingsController::getInstance()->settingsWindow->activeInHierarchy());
}

}  // namespace
