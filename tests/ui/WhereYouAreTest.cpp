// The HUD says where a level is: a short card with its number and world as it starts, the world's title
// card on a world's first level, and a thin bar of how far the runner has come.
#include <gtest/gtest.h>

#include "game/Player.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"
#include "player/PlayerTestWorld.h"
#include "ui/LevelCard.h"
#include "ui/LevelProgress.h"

using namespace testing_support;

namespace {

// Plays a flat level with the game's own HUD and reads the result back from the HUD's objects.
// Each test calls start() first, since hud() and text() look into the running scene.
class WhereYouAre : public ::testing::Test {
 protected:
  void start(int level) {
    // Set before the scene starts, so the HUD's first frames already see the level's number.
    game::Player::currentLvl = level;
    LevelScene s;
    // Each ground is given by its middle and width, so these two join at x = 16 and carry the
    // runner to x = 48.
    s.grounds = {{0, 0, 32}, {32, 0, 32}};
    s.extraObjects = R"({"name": "Backdrop", "template": "World-Snow-Backdrop"}, {"name": "HUD", "template": "HUD"},)";
    w.start(s);
    w.frames(2);
  }
  // Finds hidden panels too, which lets a test check that one is not showing. The path must exist,
  // as the result is dereferenced unchecked.
  platform::GameObject& hud(const std::string& path) { return *w.find("HUD")->findChild("Main Overlay/" + path); }
  std::string text(const std::string& path) { return hud(path).getComponent<platform::UIText>()->text(); }
  PlayerTestWorld w;
};

TEST_F(WhereYouAre, ALevelStartsWithItsNumberAndWorldForAMomentOfGameTime) {
  // Level 5 is the second of its world's levels 4 to 6, so the short card shows and the title card
  // stays hidden.
  start(5);
  EXPECT_TRUE(hud("Level Card/Level Card Panel").activeInHierarchy());
  EXPECT_FALSE(hud("Level Card/World Card Panel").activeInHierarchy());
  EXPECT_EQ(text("Level Card/Level Card Panel/Level Card Number"), "Level 5");
  EXPECT_EQ(text("Level Card/Level Card Panel/Level Card World"), "Snow Mountains");
  w.frames(150);
  EXPECT_TRUE(hud("Level Card/Level Card Panel").activeInHierarchy()) << "2.6 seconds";
  // With the check before it, this pins the card's hiding to a span of ten frames.
  w.frames(10);
  EXPECT_FALSE(hud("Level Card/Level Card Panel").activeInHierarchy());
}

TEST_F(WhereYouAre, AWorldsFirstLevelOpensWithTheWorldsTitleCard) {
  start(4);
  EXPECT_TRUE(hud("Level Card/World Card Panel").activeInHierarchy());
  EXPECT_FALSE(hud("Level Card/Level Card Panel").activeInHierarchy());
  EXPECT_EQ(text("Level Card/World Card Panel/World Card Number"), "World 2 \u00b7 Level 4");
  EXPECT_EQ(text("Level Card/World Card Panel/World Card Title/World Card Title Text"), "Snow Mountains");
  EXPECT_EQ(text("Level Card/World Card Panel/World Card Levels"), "Levels 4 to 6");
}

TEST_F(WhereYouAre, TheBarFillsFromTheStartSignToTheEnd) {
  start(5);
  auto& fill = *hud("Level Progress/Level Progress Fill").getComponent<platform::RectTransform>();
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 0) << "before the start sign";
  while (w.x() < 31.5f) w.frames(1);  // half way from the sign at 3 to the end at 60
  // (31.5 - 3) / (60 - 3) = 28.5 / 57 = 0.5. The tolerance takes up the last frame's step past
  // 31.5.
  EXPECT_NEAR(fill.anchorMax.x, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(hud("Level Progress/Level Progress Runner").getComponent<platform::RectTransform>()->anchorMin.x, fill.anchorMax.x);
}

TEST(LevelCardNumber, IsTheGamesLevelOrTheNumberInTheScenesName) {
  // A level number above zero wins over the name; with 0 the digits in the name count, and a name
  // without digits gives 0.
  EXPECT_EQ(game::LevelCard::levelOf(7, "Level-2b"), 7);
  EXPECT_EQ(game::LevelCard::levelOf(0, "Level-2b"), 2);
  EXPECT_EQ(game::LevelCard::levelOf(0, "Level-10"), 10);
  EXPECT_EQ(game::LevelCard::levelOf(0, "Sounds"), 0);
  // 97 / 57 is about 1.7, held to 1 past the end.
  EXPECT_FLOAT_EQ(game::LevelProgress::shareOfTheWay(3, 60, 100), 1);
  EXPECT_FLOAT_EQ(game::LevelProgress::shareOfTheWay(3, 3, 10), 0) << "no way to go";
}

}  // namespace
