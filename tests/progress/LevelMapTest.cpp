// The level map and practice: which levels are open, what each tile shows, practice from a tile with
// no game over and no records, and the ways back.
#include <gtest/gtest.h>

#include "game/Common.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "game/RunMode.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "player/PlayerMovement.h"
#include "progress/GhostRunner.h"
#include "progress/LevelTile.h"
#include "support/LevelScene.h"
#include "ui/MenuController.h"
#include "ui/UIController.h"
#include "progress/MapWorld.h"

using game::Player;
using game::RunMode;

using progress_test::MapWorld;

namespace {

// A level is open if its number is at most the stored highest level, or if it has a best of its
// own.
TEST(LevelMap, LevelsAreOpenUpToTheHighestReachedAndWhereverOneWasCompleted) {
  struct Case {
    int highlvl;  // 0: none stored
    int completed;
    std::vector<int> open;
  };
  // The third case leaves a gap: 1 to 3 are open because they were reached, 5 because it was
  // completed, and 4 stays locked. With 12 stored, all ten tiles are open and nothing past the
  // last is looked for. With nothing stored only level 1 is open.
  const Case cases[] = {{0, 0, {1}}, {3, 0, {1, 2, 3}}, {3, 5, {1, 2, 3, 5}}, {12, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
  for (const auto& c : cases) {
    MapWorld w;
    if (c.highlvl) w.prefs().SetInt(game::Common::highLvlKey, c.highlvl);
    // Stores 0 coins on purpose: it is the presence of the entry that marks a level as completed,
    // not the amount.
    if (c.completed) w.prefs().SetInt("level" + std::to_string(c.completed) + "Coins", 0);
    w.openMap();
    for (int level = 1; level <= 10; ++level) {
      const bool open = std::find(c.open.begin(), c.open.end(), level) != c.open.end();
      // The tile's own state, its lock picture and its button are checked separately, as each
      // could go out of step with the others.
      EXPECT_EQ(w.tile(level).open(), open) << "level " << level << ", highlvl " << c.highlvl;
      EXPECT_EQ(w.partShown(level, "Tile Lock"), !open) << level;
      EXPECT_EQ(w.interactable("Level " + std::to_string(level)), open) << level;
    }
  }
}

TEST(LevelMap, ATileShowsTheKeptBestAndMarksOnePlayedBelowFullSpeed) {
  MapWorld w;
  // Three open levels in three states: level 1 has a best at full speed, level 2 has only an
  // assisted one under the separate Assist keys, and level 3 has none.
  w.prefs().SetInt(game::Common::highLvlKey, 3);
  w.prefs().SetInt("level1Badge", 3);
  w.prefs().SetInt("level1Coins", 1020);
  w.prefs().SetInt("level2AssistBadge", 1);
  w.prefs().SetInt("level2AssistCoins", 340);
  w.openMap();
  EXPECT_EQ(w.partText(1, "Tile Number"), "1");
  EXPECT_EQ(w.partText(1, "Tile Coins"), "\u00d7 1020");
  EXPECT_TRUE(w.partShown(1, "Tile Badge"));
  EXPECT_EQ(w.part(1, "Tile Badge").getComponent<platform::UIImage>()->sprite, w.tile(1).badge3);
  EXPECT_FALSE(w.partShown(1, "Tile Assist"));
  EXPECT_EQ(w.partText(2, "Tile Coins"), "\u00d7 340");
  EXPECT_TRUE(w.partShown(2, "Tile Assist"));
  EXPECT_FALSE(w.partShown(3, "Tile Badge")) << "open, never completed";
  EXPECT_EQ(w.partText(3, "Tile Coins"), "");
}

TEST(LevelMap, TheLobbyOpensItAndItsBackButtonOrEscapeGoesToTheMainMenu) {
  for (const bool escape : {false, true}) {
    MapWorld w;
    w.openLobby();
    w.click("LobbyMapButton");
    w.transition();
    ASSERT_EQ(w.engine->sceneName(), "LevelMap");
    if (escape) w.frame([](platform::Input& in) { in.pressKey(platform::keys::Escape); });
    else w.click("Map Back Button Face");
    w.transition();
    EXPECT_EQ(w.engine->sceneName(), "MainMenu") << (escape ? "Escape" : "the back button");
  }
}

TEST(LevelMap, ALockedTileDoesNothingAndAnOpenOneStartsPracticeOfItsLevel) {
  MapWorld w;
  w.prefs().SetInt(game::Common::highLvlKey, 2);
  w.openMap();
  // Calls the handler directly, since the button of a locked tile is not interactable. The tile
  // itself has to refuse, and the wait gives a wrongly started level time to load.
  w.tile(3).ClickPlay();
  w.transition();
  EXPECT_EQ(w.engine->sceneName(), "LevelMap");
  w.click("Level 2");
  w.transition();
  EXPECT_EQ(w.engine->sceneName(), "Level-2");
  EXPECT_TRUE(RunMode::current().isPractice());
  EXPECT_EQ(Player::currentLvl, 2);
  w.frames(1);
  EXPECT_TRUE(w.shown("Practice Tag")) << "the HUD says it is practice";
}

TEST(LevelMap, PracticeHasNoGameOverKeepsOnlyTheLevelsBestAndGoesBackToTheMap) {
  MapWorld w;
  w.prefs().SetInt(game::Common::highLvlKey, 2);
  w.openMap();
  w.click("Level 2");
  w.transition();
  w.frames(1);
  // Four deaths are one more than the three lives, so a game that counted them would be over by
  // the end of the loop.
  for (int death = 0; death < 4; ++death) {
    Player::Die(w.find("Player")->position());
    EXPECT_EQ(Player::numOfLives, 3);
    w.frames(30);
    game::UIController::getInstance()->ClickRetry();
    w.transition();
  }
  EXPECT_FALSE(game::LevelManager::gameOver);
  // Added after the last retry, so the coins belong to the attempt that finishes the level and can
  // be looked for in the stored best.
  Player::AddCoins(320);  // as if picked up on the way
  // The bound of 900 frames keeps a runner that gets stuck from hanging the test; the assertion
  // after it reports that case.
  for (int i = 0; i < 900 && !game::LevelManager::levelComplete; ++i) w.frames(1);
  ASSERT_TRUE(game::LevelManager::levelComplete);
  w.frames(200);  // the end screen and the tally
  EXPECT_EQ(w.text("Main Button Text"), "Level Map");
  w.click("Main Button Face");
  w.transition();
  EXPECT_EQ(w.engine->sceneName(), "LevelMap");
  EXPECT_EQ(w.prefs().GetInt("level2Coins"), 320);
  EXPECT_EQ(w.prefs().GetInt("level2Badge"), 1);
  EXPECT_FALSE(w.prefs().HasKey(game::Common::highScoreKey));
  // Still 2 although level 2 was just completed: finishing a level in practice opens no further
  // one.
  EXPECT_EQ(w.prefs().GetInt(game::Common::highLvlKey), 2);
  w.frames(1);
  EXPECT_EQ(w.partText(2, "Tile Coins"), "\u00d7 320");
}

// Neither run gets any input on the way, so both take the same course. The ghost can then be
// compared with the first run frame by frame and without a tolerance.
TEST(LevelMap, ASecondPracticeFromTheMapIsRacedByTheFirstStepForStep) {
  MapWorld w;
  w.prefs().SetInt(game::Common::highLvlKey, 2);
  w.openMap();
  const auto first = w.practise(2);
  ASSERT_EQ(w.engine->sceneName(), "LevelMap");
  for (const auto& g : first.ghost) ASSERT_FALSE(g) << "no ghost before a run was kept";
  const auto second = w.practise(2);
  // Must hold before the loop, which uses one index for both runs and would otherwise read past
  // the end of the shorter one.
  ASSERT_EQ(second.runner.size(), first.runner.size());
  for (std::size_t i = 0; i < second.ghost.size(); ++i) {
    // Fatal, because the lines below read the position out of the optional, which must not be done
    // when it is empty.
    ASSERT_TRUE(second.ghost[i]) << "frame " << i + 1;
    EXPECT_EQ(second.ghost[i]->x, first.runner[i].x) << "frame " << i + 1;
    EXPECT_EQ(second.ghost[i]->y, first.runner[i].y) << "frame " << i + 1;
  }
}

}  // namespace
