// The heads-up display: life icons, the retry prompt, opening and closing the level menu window, the three
// menus and the level-complete tally.
#include <gtest/gtest.h>

#include "game/GameSettings.h"
#include "game/RunMode.h"
#include "game/SceneTransition.h"
#include "platform/ui/NumberFormat.h"
#include "player/PlayerTestWorld.h"
#include "ui/HudTestContent.h"
#include "ui/LevelCompleteController.h"
#include "ui/MenuController.h"
#include "ui/UIController.h"

using game::LevelManager;
using game::MenuController;
using game::Player;
using game::UIController;
using namespace testing_support;

namespace {

// Sets up a level with a standing runner and a test HUD, then works the HUD through its
// controllers and reads back labels, active flags, the clock's scale and scene names. Much of what
// the menus show is decided by static fields of Player and LevelManager, so tests set these before
// opening the menu. Deaths, clicks and button presses are made directly, and frames are run
// afterwards to let transitions and the tally play out. The tally tests build on the same fixture.
class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.useGameContent();
    w.templ("TestHUD", kTestHud);
    w.templ("TestLife", kTestLife);
    LevelScene s;
    // At speed 0 the runner stays by its start, so the level does not move on while a test is busy
    // with the menus.
    s.playerOverride = R"({"PlayerMovement": {"speed": 0}})";
    s.grounds = {{0, 0, 32}};
    // The trailing comma is needed: the scene builder pastes this text between other objects of
    // its JSON list.
    s.extraObjects = R"({"name": "HUD", "template": "TestHUD"},)";
    w.start(s);
    w.frames(1);
  }
  UIController& hud() { return *UIController::getInstance(); }
  MenuController& menu() { return *w.find("HUD")->findChild("Menu")->getComponent<MenuController>(); }
  int lifeIcons() {
    int n = 0;
    // Condemned children can still be listed under the container. Counting them would add the old
    // icons to the rebuilt ones, for example three old and two new as five.
    for (auto* c : hud().lifeContainer->children()) n += c->isCondemned() ? 0 : 1;
    return n;
  }
  std::string label(const char* name) {
    return w.find("HUD")->findChild(std::string("Menu/") + name)->getComponent<platform::UIText>()->text();
  }
  // Runs one frame after the death, which callers that count frames must include.
  void die() {
    Player::Die(w.player().position());
    w.frames(1);
  }
  const std::string& lastTrigger() { return game::SceneTransition::getInstance()->transition->lastTrigger(); }
  PlayerTestWorld w;
};

TEST_F(HudTest, TheLifeIconsAreRebuiltFromTheCountAfterEveryDeath) {
  EXPECT_EQ(lifeIcons(), 3);
  EXPECT_FALSE(hud().retryPopup->activeSelf());
  die();
  EXPECT_EQ(lifeIcons(), 2);
  EXPECT_TRUE(hud().retryPopup->activeSelf());
  w.movement().Reset();  // the retry hides the prompt
  die();
  w.movement().Reset();
  die();
  EXPECT_EQ(lifeIcons(), 0);
  EXPECT_FALSE(hud().retryPopup->activeSelf()) << "no retry after the last life";
}

TEST_F(HudTest, JumpRetriesOnlyStrictlyAfterTheDelay) {
  die();
  const int shown = w.engine->clock().frameCount();
  // The death's own frame, these 118 and the one with the press make 120 frames, 2 seconds. The
  // count below says 119 because it was taken after the first of them.
  w.frames(119 - 1);
  w.frame([](platform::Input& in) { in.pressVirtualButton("Jump"); });  // exactly 2 s after the prompt showed
  ASSERT_EQ(w.engine->clock().frameCount() - shown, 119);
  EXPECT_NE(lastTrigger(), "out");
  // The button is let go first, so that the next frame brings a new press and not a held one.
  w.frame([](platform::Input& in) { in.releaseVirtualButton("Jump"); });
  w.frame([](platform::Input& in) { in.pressVirtualButton("Jump"); });
  EXPECT_EQ(lastTrigger(), "out");
}

TEST_F(HudTest, TwoClicksOfRetryResetTwice) {
  die();
  int resets = 0;
  LevelManager::ResetGameEvent.addListener([&] { ++resets; });
  hud().ClickRetry();
  w.frames(10);
  // The second click comes ten frames after the first. The count must be exactly two, so neither
  // click may be swallowed nor reset the level more than once.
  hud().ClickRetry();
  w.frames(90);
  EXPECT_EQ(resets, 2);
  EXPECT_FALSE(Player::isDead);
}

TEST_F(HudTest, OpeningStopsTheClockDuringPlayButNotAfterTheGameIsOver) {
  hud().OpenMenu(true);
  EXPECT_EQ(w.engine->clock().timeScale(), 0);
  EXPECT_FALSE(hud().mainOverlay->activeSelf());
  hud().OpenMenu(false);
  EXPECT_EQ(w.engine->clock().timeScale(), 1);
  EXPECT_TRUE(hud().mainOverlay->activeSelf());
  // The close above brought the scale back to 1, so the last check shows that opening now leaves
  // it alone.
  LevelManager::gameOver = true;
  hud().OpenMenu(true);
  EXPECT_EQ(w.engine->clock().timeScale(), 1);
}

TEST_F(HudTest, TheMainButtonActsOncePerShowing) {
  LevelManager::levelComplete = true;
  Player::currentLvl = 1;
  Player::maxLvl = 5;
  // Level 2 and each variant the catalogue may draw for it.
  std::vector<std::string> suffixes = {""};
  for (const auto& entry : game::GameSettings::getInstance()->levels)
    if (entry.lvl == 2) suffixes.insert(suffixes.end(), entry.options.begin(), entry.options.end());
  // Each name that could be drawn gets a bare scene, so the load works whichever variant is
  // picked.
  for (const auto& suffix : suffixes)
    w.scene("Level-2" + suffix, R"({"format": 1, "objects": [{"name": "Systems", "template": "Systems"}]})");
  hud().OpenMenu(true);
  menu().ClickMainButton();
  // No frame runs between the clicks. If both counted, the level would go from 1 to 3.
  menu().ClickMainButton();
  w.frames(80);
  EXPECT_EQ(Player::currentLvl, 2) << "one transition, one next level";
}

TEST_F(HudTest, ARunOtherThanTheMainGameGoesBackWhereItCameFromWhenFinishedOrLeft) {
  struct Case {
    game::RunMode mode;
    const char* label;
    const char* backTo;
  };
  const Case cases[] = {{game::RunMode::practice(), "Level Map", "LevelMap"}, {game::RunMode::myLevel("Editor"), "Back", "Editor"}};
  for (const auto& c : cases)
    for (const bool finished : {true, false}) {
      // Each of the four passes starts on a freshly set up level, since the pass before ended in
      // another scene.
      SetUp();
      game::RunMode::start(c.mode);
      w.scene(c.backTo, R"({"format": 1, "objects": [{"name": "Systems", "template": "Systems"}]})");
      LevelManager::levelComplete = finished;
      hud().OpenMenu(true);
      if (finished) {
        EXPECT_EQ(label("MainLabel"), c.label);
        menu().ClickMainButton();
      } else {
        menu().ClickHomeButton();
      }
      w.frames(80);
      EXPECT_EQ(w.engine->sceneName(), c.backTo) << c.label << (finished ? ", finished" : ", left");
    }
}

TEST_F(HudTest, ThePauseMenuResumesAndWorksAgainWhenShownAgain) {
  hud().OpenMenu();
  EXPECT_EQ(label("MainLabel"), "Resume");
  menu().ClickMainButton();
  EXPECT_FALSE(hud().menuWindow->activeSelf());
  EXPECT_EQ(w.engine->clock().timeScale(), 1);
  // The button acts once per showing, so this second round fails if reopening does not make it
  // ready again.
  hud().OpenMenu();
  menu().ClickMainButton();
  EXPECT_FALSE(hud().menuWindow->activeSelf());
}

TEST_F(HudTest, ThePauseMenuGroupsTheTotalAndTheGameOverMenuDoesNot) {
  Player::totalCoins = 1000;
  Player::numOfCoins = 20;
  hud().OpenMenu();
  EXPECT_EQ(label("Total"), platform::formatGrouped(1000));
  // Guards the check above, which a formatter that groups nothing would also pass.
  EXPECT_NE(label("Total"), "1000");
  EXPECT_EQ(label("Pause/PauseCoins"), "\u00d7 20");
  EXPECT_EQ(w.engine->log().linesStartingWith("Setting coins: ").back(), "Setting coins: 20");
  // The menu is closed and opened again so that it chooses its state anew from the flags.
  hud().OpenMenu(false);
  LevelManager::gameOver = true;
  LevelManager::levelComplete = true;  // both flags: the game-over menu wins
  hud().OpenMenu();
  EXPECT_EQ(label("Total"), "1000");
  EXPECT_EQ(label("MainLabel"), "Restart");
  EXPECT_TRUE(menu().gameOverContainer->activeSelf());
  EXPECT_FALSE(menu().levelCompleteContainer->activeSelf());
  EXPECT_FALSE(menu().settingsBtn->activeSelf());
}

class TallyTest : public HudTest {
 protected:
  game::LevelCompleteController& tally() { return *menu().levelCompleteController; }
  float bar() { return tally().fillBar->width(); }
  // The coins and the flag are set before the menu opens, because opening is what starts the
  // tally.
  void complete(int coins) {
    Player::numOfCoins = coins;
    LevelManager::levelComplete = true;
    hud().OpenMenu(true);
  }
};

TEST_F(TallyTest, TheWorkedExample) {
  complete(450);
  EXPECT_EQ(w.engine->clock().timeScale(), 1) << "the tally sets the clock running again";
  EXPECT_FLOAT_EQ(tally().target(), 180);
  EXPECT_EQ(w.find("HUD")->findChild("Menu/Complete/Tally/TallyCoins")->getComponent<platform::UIText>()->text(), "\u00d7 450");
  EXPECT_TRUE(tally().levelCompleteText->activeSelf());
  int firstTierFrame = 0, stopFrame = 0;
  for (int f = 1; f <= 300; ++f) {
    const float before = bar();
    w.frames(1);
    if (!firstTierFrame && tally().tier() == 1) firstTierFrame = f;
    // The first frame is left out, so a bar that has not begun to grow is not taken for one that
    // has stopped.
    if (!stopFrame && f > 1 && bar() == before) stopFrame = f;
  }
  // The tolerance is three frames either way: the badge is due at frame 144 and the stop at frame
  // 216.
  EXPECT_NEAR(firstTierFrame / 60.0, 2.4, 0.05);
  EXPECT_NEAR(stopFrame / 60.0, 3.6, 0.05);
  // Growth goes in steps, so the bar may end a little past its target, by less than one unit.
  EXPECT_GE(bar(), 180);
  EXPECT_LT(bar(), 181);
  EXPECT_EQ(tally().tier(), 1);
}

TEST_F(TallyTest, NoCoinsNeverGrowTheBar) {
  complete(0);
  w.frames(120);
  EXPECT_EQ(bar(), 0);
  EXPECT_EQ(tally().tier(), 0);
  EXPECT_EQ(tally().badgeImg->sprite->name, "dust");
}

TEST_F(TallyTest, OneLongFrameAwardsAllThreeBadgesInOrder) {
  complete(1000);
  w.engine->input().beginFrame();
  // A single step of ten seconds passes all the thresholds at once, so the tally has to catch up
  // on every badge within one update.
  w.engine->runFrame(10.0);
  EXPECT_EQ(tally().tier(), 3);
  EXPECT_EQ(tally().badgeImg->sprite->name, "riser");
}

TEST_F(TallyTest, ASecondInitMeasuresTheBarAsTheFirstLeftItAndKeepsTheTiers) {
  complete(450);
  // Five seconds are enough for the bar to finish, as it stops after about 3.6 with these coins.
  w.frames(300);
  ASSERT_EQ(tally().tier(), 1);
  const float left = bar();
  Player::numOfCoins = 1000;
  tally().Init();
  EXPECT_EQ(bar(), 0);
  // At 1000 coins the target is the whole measured width, here the 180 or so where the first tally
  // stopped.
  EXPECT_FLOAT_EQ(tally().target(), left);
  w.frames(400);
  // The tier stood at 1 before, so counting the first badge again would take it past 3.
  EXPECT_EQ(tally().tier(), 3) << "tiers already awarded are not awarded again";
}

}  // namespace
