// The closing level played headless: the runner reaches the rocket pad, the ending plays its events in
// order, the you-won screen comes with the game's coins, and its button leads to the level-complete menu
// whose main button goes home. The level is a small one of the tests (fixtures/closing) on the game's
// own templates, with the RocketLaunch template at its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "game/LevelManager.h"
#include "game/Player.h"
#include "platform/StateAnimator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/RectTransform.h"
#include "scenery/RocketFlight.h"
#include "ui/MenuWorld.h"
#include "ui/UIController.h"

using game::LevelManager;
using game::Player;
using game::UIController;

namespace {

// Plays the closing scene one frame at a time and checks it through component state, log lines and
// the game's static state. The text read here goes into the world's content folder under the name
// Closing, and the fixture loads it from there before each test body. The first test only watches
// until the you-won screen comes, noting the first frame of each event, then compares those frames
// and taps through the menus. The second starts the flight itself and raises the reset event.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ClosingLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    world.scene("Closing", readFile(LEAPWAY_TEST_FIXTURES "/closing/scenes/Closing.json"));
    world.load("Closing");
    Player::currentLvl = Player::maxLvl;  // as when the game reached its last level
  }
  // A tap at the middle of a button, where a player taps, in the headless run's 1280 x 720 window.
  void tap(const std::string& button) {
    // The button's rectangle is in canvas units, so its centre goes through the canvas to become a
    // window position for the mouse.
    const auto& rect = world.component<platform::RectTransform>(button);
    const platform::Vec2 window{1280, 720};
    const platform::Vec2 at = rect.canvas()->toWindow(rect.canvasRect(window).center(), window);
    // Press and release go into separate frames, so one tap moves the game on by two frames.
    world.frame([&](platform::Input& in) { in.pressMouse(0, at); });
    world.frame([&](platform::Input& in) { in.releaseMouse(0, at); });
  }
  // Compares whole lines over the engine's log, so a longer line that merely contains the text
  // does not count.
  bool logged(const std::string& text) const {
    const auto& lines = world.engine->log().lines();
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; });
  }
  std::string cameraFollows() const {
    // With nothing followed the answer is an empty name, which never equals the mark the test
    // waits for.
    const auto* followed = LevelManager::getInstance()->camController->follow.get();
    return followed ? followed->name() : "";
  }

  menu_test::MenuWorld world;
};

TEST_F(ClosingLevel, TheRocketLaunchLeadsToTheYouWonScreenAndOnToTheLevelMenu) {
  platform::GameObject& rocket = world.object("Rocket");
  const float padY = rocket.position().y;
  // Zero means not seen yet. The frame counter is raised before the checks, so a real event is at
  // frame 1 or later.
  int inputsOff = 0, roar = 0, tracked = 0, youWon = 0, boarded = 0, frame = 0;
  // The limit of 900 frames, 15 seconds at 60 a second, ends the run if the screen never comes.
  while (!youWon && frame < 900) {
    world.frames(1);
    ++frame;
    if (!boarded && world.shown("Passenger")) {
      boarded = frame;
      EXPECT_FALSE(world.object("Player").activeSelf()) << "the runner is aboard";
      EXPECT_LT(world.object("Player").position().x, rocket.position().x) << "it stopped at the rocket's side";
      EXPECT_EQ(rocket.position().y, padY) << "before the lift-off";
    }
    // Needs both signs at once: the inputs disabled and the overlay hidden. The later of the two
    // sets the frame.
    if (!inputsOff && Player::disableInputs && !world.shown("Main Overlay")) inputsOff = frame;
    if (!roar && rocket.getComponent<platform::AudioSource>()->isPlaying()) roar = frame;
    if (!tracked && cameraFollows() == "Camera Mark") tracked = frame;
    if (UIController::youWonScreen()) youWon = frame;
    ASSERT_FALSE(LevelManager::getInstance()->isEndShown()) << "no end screen of its own before the you-won screen";
  }
  ASSERT_GT(youWon, 0) << "the you-won screen came";
  EXPECT_GT(inputsOff, 0);
  // These strict comparisons also catch a missing event: if the roar never came it is still 0, and
  // no recorded frame is below that.
  EXPECT_LT(inputsOff, roar) << "inputs off, then the roar";
  EXPECT_LT(roar, tracked) << "then the camera follows the rocket";
  EXPECT_LT(tracked, youWon) << "then the you-won screen";
  // The limit is exclusive: 120 frames are exactly 2.0 and fail, 121 pass.
  EXPECT_GT((youWon - inputsOff) / 60.0, 2.0) << "time to watch the rocket go";
  EXPECT_GT(boarded, 0) << "the runner shows in the rocket's window";

  EXPECT_TRUE(LevelManager::levelComplete);
  EXPECT_TRUE(Player::wonGame);
  EXPECT_FALSE(world.object("Player").activeSelf()) << "the runner boarded at the pad";
  EXPECT_GT(rocket.position().y, padY + 10) << "the rocket is well up";
  EXPECT_GT(world.object("Main Camera").position().y, padY + 10) << "with the camera climbing after it";
  EXPECT_EQ(world.component<platform::StateAnimator>("Rocket Launch").speed, 0) << "the ending stops where it is";

  // The screen shows the game's coins, and everything stands still behind it.
  const float heightAtYouWon = rocket.position().y;
  world.frames(30);
  // A total above zero keeps the next comparison from being met by an empty purse.
  EXPECT_GT(Player::totalCoins, 0);
  EXPECT_EQ(world.text("TotalCoins"), platform::formatGrouped(Player::totalCoins));
  EXPECT_TRUE(Player::freezeThings);
  EXPECT_EQ(rocket.position().y, heightAtYouWon);

  tap("YouWonButton");
  world.frames(1);
  EXPECT_EQ(UIController::youWonScreen(), nullptr);
  EXPECT_TRUE(LevelManager::getInstance()->isEndShown());
  EXPECT_TRUE(world.shown("Level Complete Container")) << "the level menu in its level-complete state";
  EXPECT_EQ(world.text("Main Button Text"), "Home");

  tap("Main Button");
  EXPECT_TRUE(logged("Click Home"));
  EXPECT_TRUE(logged("Go Home"));
  EXPECT_FALSE(Player::freezeThings) << "going home starts a fresh game record";
  // The rocket belongs to the closing scene, so its height is read five frames before the
  // transition ends, while that scene is still loaded. With freezeThings already cleared, the flag
  // is no longer what holds it still.
  world.frames(menu_test::MenuWorld::kTransitionFrames - 5);
  EXPECT_EQ(rocket.position().y, heightAtYouWon) << "the rocket does not climb again behind the transition";
  world.frames(5);
  EXPECT_EQ(world.engine->sceneName(), "MainMenu");
}

TEST_F(ClosingLevel, ARetryBeforeThePadFindsTheRocketParked) {
  world.frames(5);
  auto& flight = world.component<game::RocketFlight>("Rocket");
  const platform::Vec3 pad = world.object("Rocket").localPosition();
  flight.Launch();
  world.frames(30);
  // Without a real climb first, finding the rocket at the pad after the reset would prove nothing.
  ASSERT_GT(world.object("Rocket").localPosition().y, pad.y);
  LevelManager::ResetGameEvent.invoke();
  // No frame runs between the event and this check, so the reset has to put the rocket back at
  // once.
  EXPECT_EQ(world.object("Rocket").localPosition(), pad);
  EXPECT_FALSE(world.component<platform::ParticleEmitter>("Flame").emitting());
  world.frames(30);
  EXPECT_EQ(world.object("Rocket").localPosition(), pad) << "it waits for the next launch";
}

}  // namespace
