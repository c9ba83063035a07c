// The whole game as a player plays it, headless: the main menu's Play, the lobby's Play, every level of the
// catalogue played with its own play-through (whichever variant the catalogue draws), the tally's Next Level
// after each, the rocket of the last level, the you-won screen and its button, and Home to the main menu.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/Common.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/MenuWorld.h"
#include "ui/UIController.h"

using game::LevelManager;
using game::Player;
using game::UIController;

namespace {

struct Press {
  int frame;
  bool down;
};

// The Jump presses of a level's play-through (tests/fixtures/levelNx-complete.json), frames counted from
// the level's first frame; the taps on the interface are made by the test itself.
std::vector<Press> playThroughOf(const std::string& scene) {
  std::string name = "level" + scene.substr(std::string("Level-").size()) + "-complete.json";
  std::ifstream in(std::filesystem::path(LEAPWAY_TEST_FIXTURES) / name);
  if (!in) return {};
  std::vector<Press> presses;
  for (const auto& e : nlohmann::json::parse(in))
    if (e.contains("button")) presses.push_back({e["frame"].get<int>(), e["state"] == "down"});
  return presses;
}

class TheWholeGame : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(LEAPWAY_CONTENT_DIR) / "scenes"))
      world.scene(entry.path().stem().string(), menu_test::readGameFile("scenes/" + entry.path().filename().string()));
    world.engine->random().setSeed(7);
  }

  // A tap at the middle of a button, where a player taps, in the headless run's 1280 x 720 window.
  void tap(const std::string& button) {
    const auto& rect = world.component<platform::RectTransform>(button);
    const platform::Vec2 window{1280, 720};
    const platform::Vec2 at = rect.canvas()->toWindow(rect.canvasRect(window).center(), window);
    world.frame([&](platform::Input& in) { in.pressMouse(0, at); });
    world.frame([&](platform::Input& in) { in.releaseMouse(0, at); });
  }
  // Frames until `done`, at most `limit`; false when it never came.
  bool runUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      world.frames(1);
    }
    return done();
  }
  // Plays the level just loaded with its play-through, up to its end screen or the you-won screen.
  void playLevel(const std::string& scene) {
    const std::vector<Press> presses = playThroughOf(scene);
    ASSERT_FALSE(presses.empty()) << "a play-through for " << scene;
    std::size_t next = 0;
    for (int frame = 1; frame < 4000; ++frame) {
      world.frame([&](platform::Input& in) {
        for (; next < presses.size() && presses[next].frame == frame; ++next)
          presses[next].down ? in.pressVirtualButton("Jump") : in.releaseVirtualButton("Jump");
      });
      if (LevelManager::getInstance()->isEndShown() || UIController::youWonScreen()) return;
      ASSERT_EQ(world.engine->sceneName(), scene) << "the level went on without a reload";
    }
    FAIL() << scene << " never ended";
  }

  menu_test::MenuWorld world;
};

TEST_F(TheWholeGame, FromTheMainMenuThroughEveryLevelToTheYouWonScreenAndHome) {
  world.openLobby();
  world.click("LobbyPlayButton");
  std::vector<std::string> played;
  for (int level = Player::minLvl; level <= Player::maxLvl; ++level) {
    ASSERT_TRUE(runUntil([&] { return world.engine->sceneName().rfind("Level-" + std::to_string(level), 0) == 0; }, 200))
        << "level " << level << " loads";
    const std::string scene = world.engine->sceneName();
    played.push_back(scene);
    playLevel(scene);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Player::numOfLives, 3) << scene << " was played without a fall";
    if (level == Player::maxLvl) break;
    // The tally fills its bar, then its main button goes on to the next level.
    world.frames(300);
    EXPECT_EQ(world.text("Main Button Text"), "Next Level") << scene;
    tap("Main Button");
  }
  ASSERT_EQ(played.size(), 10u);
  EXPECT_EQ(played.front(), "Level-1");
  EXPECT_EQ(played.back(), "Level-10");

  ASSERT_TRUE(runUntil([] { return UIController::youWonScreen() != nullptr; }, 600)) << "the rocket leads to the you-won screen";
  EXPECT_TRUE(Player::wonGame);
  const int gameCoins = Player::totalCoins;
  EXPECT_GE(gameCoins, 10 * 102 * 9) << "(nearly) every coin of every level, 10 a coin";
  world.frames(60);
  tap("YouWonButton");
  world.frames(1);
  EXPECT_EQ(world.text("Main Button Text"), "Home");
  tap("Main Button");
  ASSERT_TRUE(runUntil([&] { return world.engine->sceneName() == "MainMenu"; }, menu_test::MenuWorld::kTransitionFrames + 5));

  // The game's records: its coins and its last level.
  EXPECT_EQ(world.engine->prefs().GetInt(game::Common::highScoreKey), gameCoins);
  EXPECT_EQ(world.engine->prefs().GetInt(game::Common::highLvlKey), 10);
}

}  // namespace
