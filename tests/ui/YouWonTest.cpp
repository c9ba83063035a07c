// The you-won screen the heads-up display puts up after the last level, in both modes.
#include <gtest/gtest.h>

#include "game/GameSettings.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "game/ProcessState.h"
#include "platform/ui/NumberFormat.h"
#include "ui/UIController.h"
#include "MenuWorld.h"

using namespace game;
using menu_test::MenuWorld;

namespace {

// A level with just what its manager and its heads-up display need; the HUD puts up the game's
// own you-won screen.
const char* kLastLevel = R"({"format": 1, "objects": [
  {"name": "Systems", "template": "Systems"},
  {"name": "Camera", "components": [{"type": "VirtualCamera"}]},
  {"name": "Runner"}, {"name": "Start", "position": [5, 0]}, {"name": "End", "position": [50, 0]},
  {"name": "Level", "components": [{"type": "LevelManager", "camController": "Camera", "player": "Runner",
                                    "startSign": "Start", "endPoint": "End"}]},
  {"name": "HUD", "components": [{"type": "Canvas"},
     {"type": "UIController", "coinCount": "Coins", "retryPopup": "Retry", "menuWindow": "Menu", "mainOverlay": "Overlay",
      "lifeContainer": "Lives", "lifePrefab": "TestLife", "youWonPrefab": "YouWonScreen"}],
   "children": [{"name": "Overlay", "children": [{"name": "Coins", "components": [{"type": "UIText"}]}, {"name": "Lives"}]},
                {"name": "Retry", "active": false}, {"name": "Menu", "active": false}]}]})";

// Runs each test in both modes, the parameter being the play-to-earn switch. SetUp leaves the
// you-won screen already up, so the tests begin from there.
class YouWon : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // The override outlives a single test, so each SetUp writes its own mode, before the level
    // loads.
    GameSettings::p2eOverride = GetParam();
    // The level's HUD names this template as its lifePrefab, so it is registered before the scene
    // loads.
    world.templ("TestLife", R"({"format": 1, "object": {"name": "Life"}})");
    world.scene("Last", kLastLevel);
    world.load("Last");
    world.frames(1);
    // Set before the screen goes up, so that its total is this one and not a leftover from another
    // test.
    Player::totalCoins = 1234567;
    UIController::ShowYouWon(true);
    world.frames(1);
  }
  MenuWorld world;
};

TEST_P(YouWon, TheScreenShowsTheGamesCoinsAndFreezesThings) {
  ASSERT_NE(UIController::youWonScreen(), nullptr);
  EXPECT_TRUE(Player::freezeThings);
  // The expected text comes from the same formatter, so this checks the number shown and not the
  // style of grouping.
  EXPECT_EQ(world.text("TotalCoins"), platform::formatGrouped(1234567));
  EXPECT_EQ(world.label("YouWonButtonLabel"), GetParam() ? "Collect\nCoins" : "Next");
  // The prompt must already exist, only inactive: shown() throws for a name it cannot find.
  EXPECT_FALSE(world.shown("CollectPrompt"));
}

// The screen is the run's: a new run starts without one, even while the old one still stands.
TEST_P(YouWon, ANewRunStartsWithoutTheScreen) {
  ASSERT_NE(UIController::youWonScreen(), nullptr);
  // No frame runs between the reset and the check, so the screen has to be forgotten at once, not
  // when its object goes away.
  resetProcessState();
  EXPECT_EQ(UIController::youWonScreen(), nullptr);
}

// Play-to-earn takes two clicks, the button and then the prompt's continue; the ordinary mode
// takes one. Both must end in the same state, which the checks after the branch share.
TEST_P(YouWon, TheButtonCollectsInPlayToEarnAndGoesOnToTheEndScreenOtherwise) {
  world.click("YouWonButton");
  world.frames(1);
  if (GetParam()) {
    EXPECT_TRUE(world.shown("CollectPrompt"));
    // The first click only opens the prompt: the screen stays and the end is held back until the
    // player continues.
    EXPECT_NE(UIController::youWonScreen(), nullptr);
    EXPECT_FALSE(LevelManager::getInstance()->isEndShown());
    world.click("CollectContinue");
    world.frames(1);
  }
  EXPECT_EQ(UIController::youWonScreen(), nullptr);
  EXPECT_TRUE(LevelManager::getInstance()->isEndShown());
  // The scene starts with Menu inactive, so seeing it here means that the end screen turned it on.
  EXPECT_TRUE(world.shown("Menu")) << "the end screen is the level's menu";
}

// Bool() gives false and then true; the lambda turns them into the readable test suffixes Ordinary
// and PlayToEarn.
INSTANTIATE_TEST_SUITE_P(Menu, YouWon, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PlayToEarn" : "Ordinary"; });

}  // namespace
