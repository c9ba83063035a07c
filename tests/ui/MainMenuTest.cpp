// The main menu's first frame, its labels, the splash, the version wall and the way into the lobby.
#include <gtest/gtest.h>

#include <optional>

#include "audio/AudioManager.h"
#include "backend/LockScreen.h"
#include "game/Common.h"
#include "game/GameSettings.h"
#include "game/Player.h"
#include "platform/PreferenceStore.h"
#include "platform/audio/AudioClip.h"
#include "ui/MainMenuController.h"
#include "MenuWorld.h"

using namespace game;
using menu_test::MenuWorld;

namespace {

// An empty optional leaves the key unwritten, which is not the same as storing 0.
struct RecordsCase {
  const char* name;
  std::optional<int> highScore, highLvl;
  const char* label;
};

class MainMenuRecords : public ::testing::TestWithParam<RecordsCase> {};

TEST_P(MainMenuRecords, TheLabelShowsTheStoredRecords) {
  const RecordsCase& c = GetParam();
  MenuWorld world;
  if (c.highScore) world.engine->prefs().SetInt(Common::highScoreKey, *c.highScore);
  if (c.highLvl) world.engine->prefs().SetInt(Common::highLvlKey, *c.highLvl);
  world.openMenu();
  EXPECT_EQ(world.label("HighScores"), c.label);
  EXPECT_EQ(world.text("HighScoresBlack"), c.label) << "both texts of the label";
}

// The score decides: without one the level is ignored, while a score without a level shows level
// 0.
INSTANTIATE_TEST_SUITE_P(
    Menu, MainMenuRecords,
    ::testing::Values(RecordsCase{"NoRecords", std::nullopt, std::nullopt, "No high score yet"},
                      RecordsCase{"Both", 12345, 2, "High Score: 12345\nHigh LVL: 2"},
                      RecordsCase{"ScoreWithoutLevel", 40, std::nullopt, "High Score: 40\nHigh LVL: 0"},
                      RecordsCase{"LevelWithoutScore", std::nullopt, 5, "No high score yet"}),
    [](const auto& info) { return std::string(info.param.name); });

// Outside developer mode the label is still there but empty; the version shows either way.
TEST(MainMenu, DevModeIsShownOnlyInDeveloperMode) {
  for (bool dev : {false, true}) {
    MenuWorld world;
    GameSettings::devOverride = dev;
    world.engine->setVersionString("2.3.4");
    world.openMenu();
    EXPECT_EQ(world.label("DevIndicator"), dev ? "Dev Mode" : "") << "developer mode " << dev;
    EXPECT_EQ(world.label("Version"), "2.3.4");
  }
}

// The values are spoiled after the load and before the first frame, so the checks show that the
// frame itself resets them: lives 1 to 3, coins 77 to 0, level 2 to 1.
TEST(MainMenu, TheFirstFrameStartsAFreshGameAndUncoversTheMenu) {
  MenuWorld world;
  world.engine->clock().setTimeScale(0);  // as a paused level leaves it
  world.load("MainMenu");
  Player::numOfLives = 1;
  Player::totalCoins = 77;
  Player::currentLvl = 2;
  world.frames(1);

  EXPECT_EQ(world.engine->clock().timeScale(), 1);
  EXPECT_EQ(world.engine->clock().targetFrameRate(), 60);
  EXPECT_EQ(Player::numOfLives, 3);
  EXPECT_EQ(Player::totalCoins, 0);
  EXPECT_EQ(Player::currentLvl, 1);
  // Asserted, not expected: the next line reads through the pointer.
  ASSERT_TRUE(AudioManager::currentClip);
  EXPECT_EQ(AudioManager::currentClip->name(), "menu_music");
  EXPECT_FALSE(world.shown("Wall")) << "the version wall is down";
  EXPECT_FALSE(world.shown("SplashScreen"));
  EXPECT_FALSE(world.shown("LobbyScreen"));
  EXPECT_FALSE(world.shown("Settings Window")) << "the settings window waits for its button";
}

// Clearing the flag asks for the splash; opening the menu sets it again.
TEST(MainMenu, TheSplashShowsWhenAskedForThenTheMenuOpensBehindTheTransition) {
  MenuWorld world;
  MainMenuController::splashShown = false;
  world.openMenu();
  EXPECT_TRUE(MainMenuController::splashShown);
  EXPECT_TRUE(world.shown("SplashScreen"));
  Player::numOfLives = 1;  // the fresh game comes with the menu, after the splash
  world.frames(78);        // 1.3 s
  EXPECT_TRUE(world.shown("SplashScreen"));
  // By the end of this the splash has had 1.3 s and a whole transition. The lives were spoiled
  // after the menu opened, so they are back at 3 only if the reset came later.
  world.frames(MenuWorld::kTransitionFrames);
  EXPECT_FALSE(world.shown("SplashScreen"));
  EXPECT_EQ(Player::numOfLives, 3);
}

TEST(MainMenu, PlayOpensTheLobbyAndSettingsOpensTheSettingsWindow) {
  MenuWorld world;
  world.openMenu();
  world.click("SettingsButton");
  EXPECT_TRUE(world.shown("Settings Window"));
  world.click("Close Button Face");
  EXPECT_FALSE(world.shown("Settings Window"));
  world.click("PlayButton");
  EXPECT_TRUE(world.shown("LobbyScreen"));
  // Two seconds are longer than a screen transition, so a late change of screen would show up
  // here.
  world.frames(120);
  EXPECT_TRUE(world.shown("LobbyScreen")) << "nothing takes the lobby down";
}

// The callback is static, so it outlives the menu unless it is cleared; left set, it could call
// into a menu that is gone. One frame is run after loadScene so that the scene has changed before
// the second check.
TEST(MainMenu, TheVersionWallTellsTheMenuOnlyWhileTheMenuLives) {
  MenuWorld world;
  world.openMenu();
  EXPECT_TRUE(static_cast<bool>(LockScreen::onRemoved));
  world.engine->loadScene("Level-1");
  world.frames(1);
  EXPECT_FALSE(static_cast<bool>(LockScreen::onRemoved));
}

}  // namespace
