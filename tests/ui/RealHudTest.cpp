// The game's own HUD in a level, pressed where a player presses: taps on the interface are not jumps, and
// the level menu's settings window opens again after it was closed.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/SettingsController.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "game/SceneTransition.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"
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
  void key(platform::KeyCode code) {
    w.frame([&](platform::Input& in) { in.pressKey(code); });
    w.frame([&](platform::Input& in) { in.releaseKey(code); });
  }
  void pad(platform::GamepadButton b) {
    w.frame([&](platform::Input& in) { in.pressPad(b); });
    w.frame([&](platform::Input& in) { in.releasePad(b); });
  }
  bool menuOpen() { return game::UIController::getInstance()->menuWindow->activeSelf(); }
  float timeScale() { return w.engine->clock().timeScale(); }
  // Whether the HUD (and the menu window on it) is drawn in front of the transition's curtain.
  bool hudInFrontOfCurtain() {
    const auto& order = platform::UIEventSystem::of(*w.engine).canvases();
    const auto* hud = game::UIController::getInstance()->gameObject().getComponent<platform::Canvas>();
    const platform::Canvas* curtain = game::SceneTransition::getInstance()->cover.get();
    return std::find(order.begin(), order.end(), hud) > std::find(order.begin(), order.end(), curtain);
  }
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

TEST_F(RealHudTest, EscapeAndTheControllersStartCloseThePauseMenuAsResumeDoes) {
  for (bool byPad : {false, true}) {
    SCOPED_TRACE(byPad ? "Start" : "Escape");
    auto press = [&] { byPad ? pad(platform::GamepadButton::Start) : key(platform::keys::Escape); };
    press();
    ASSERT_TRUE(menuOpen());
    EXPECT_EQ(timeScale(), 0);
    w.frames(10);
    EXPECT_TRUE(menuOpen()) << "the press that opened it does not close it";
    press();
    EXPECT_FALSE(menuOpen());
    EXPECT_EQ(timeScale(), 1);
    EXPECT_TRUE(game::UIController::getInstance()->mainOverlay->activeSelf());
  }
}

TEST_F(RealHudTest, EscapeClosesTheSettingsWindowOverThePauseMenuFirst) {
  key(platform::keys::Escape);
  click(kSettingsX, kSettingsY);
  auto* settings = game::SettingsController::getInstance();
  ASSERT_TRUE(settings->settingsWindow->activeInHierarchy());
  key(platform::keys::Escape);
  EXPECT_FALSE(settings->settingsWindow->activeInHierarchy());
  EXPECT_TRUE(menuOpen());
  key(platform::keys::Escape);
  EXPECT_FALSE(menuOpen());
}

TEST_F(RealHudTest, JumpPressesNeverLeaveThePauseMenu) {
  key(platform::keys::Escape);
  w.hold();
  w.release();
  key(platform::keys::Space);
  pad(platform::GamepadButton::South);
  w.frame([](platform::Input& in) { in.touchBegan(0, {640, 300}); });
  w.frame([](platform::Input& in) { in.touchEnded(0, {640, 300}); });
  click(200, 650);  // beside the menu's buttons
  w.frames(30);
  EXPECT_TRUE(menuOpen());
  EXPECT_EQ(timeScale(), 0);
}

TEST_F(RealHudTest, AJumpPressDuringThePauseDoesNotRetryBehindTheMenu) {
  w.frames(700);  // off the end of the ground, and the retry prompt up for longer than its 2 seconds
  ASSERT_TRUE(game::Player::isDead);
  key(platform::keys::Escape);
  w.hold();
  w.release();
  key(platform::keys::Escape);
  w.frames(120);
  EXPECT_TRUE(game::Player::isDead) << "no retry ran";
}

// A pause while the retry's transition covers the screen: the clock stops with the curtain closed,
// so the pause menu comes in front of it until the game runs again.
TEST_F(RealHudTest, ThePauseMenuShowsAndWorksInFrontOfAWaitingTransition) {
  ASSERT_TRUE(hudInFrontOfCurtain() == false) << "the curtain is in front of every screen";
  game::UIController::getInstance()->ClickRetry();
  w.frames(30);  // half way through the covering
  key(platform::keys::Escape);
  ASSERT_TRUE(menuOpen());
  EXPECT_TRUE(hudInFrontOfCurtain());
  const auto hit = platform::UIEventSystem::of(*w.engine).hitTest({kMainX, kMainY});
  ASSERT_NE(hit.object, nullptr);
  EXPECT_EQ(hit.object->name(), "Main Button Face");
  w.frames(60);
  const float x = w.x();
  click(kMainX, kMainY);
  EXPECT_FALSE(menuOpen());
  EXPECT_FALSE(hudInFrontOfCurtain()) << "the curtain covers the level again for the rest of the transition";
  w.frames(60);
  EXPECT_LT(w.x(), x) << "the retry ran once the clock went on";
}

// More coins than fill the bar: the bar itself grows on past its full length, as the tally counts it,
// but what is drawn of it stops at the end of its track.
TEST_F(RealHudTest, TheTallysDrawnBarStopsAtTheEndOfItsTrack) {
  game::Player::numOfCoins = 2380;
  game::LevelManager::levelComplete = true;
  game::UIController::getInstance()->OpenMenu(true);
  auto* hud = w.find("HUD");
  auto& measure = *hud->findChild("Menu Window/Menu Panel/Level Complete Container/Bar Frame/Fill Bar")->getComponent<platform::RectTransform>();
  auto& look = *hud->findChild("Menu Window/Menu Panel/Level Complete Container/Bar Frame/Fill Bar Look")->getComponent<platform::RectTransform>();
  float widest = 0;
  for (int i = 0; i < 1000; ++i) {
    w.frames(1);
    widest = std::max(widest, look.width());
  }
  EXPECT_GT(measure.width(), 700) << "the tally's bar counts every coin";
  EXPECT_FLOAT_EQ(look.width(), 300);
  EXPECT_FLOAT_EQ(widest, 300);
}

}  // namespace
