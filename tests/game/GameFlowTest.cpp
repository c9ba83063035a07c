// Scene singletons, the build settings and level catalogue, and the scene transition.
#include <gtest/gtest.h>

#include <map>

#include "game/GameSettings.h"
#include "game/Player.h"
#include "game/SceneTransition.h"
#include "platform/ui/StateFade.h"
#include "support/GameWorld.h"

using namespace game;
using testing_support::GameWorld;

namespace {

// Loads small JSON scenes into a GameWorld and checks what the static interfaces of Player,
// GameSettings and SceneTransition give afterwards. For the settings tests settingsScene builds
// the scene, and its levels text becomes the catalogue from which drawMany then draws. The
// transition fixture loads the game's own Systems template and counts frames, because a delayed
// action waits on game time. Overrides must be set before the load, since activation is when the
// settings reach Player.
std::string settingsScene(const std::string& levels, const std::string& extra = "") {
  return R"({"format": 1, "objects": [{"name": "Settings", "components": [{"type": "GameSettings", "minLvl": 2, "maxLvl": 7, "isDev": true, "levels": )" +
         levels + "}]}" + extra + "]}";
}

TEST(GameSettingsTest, ActivationCopiesTheBuildSettingsAndTheFirstInstanceServesLaterScenes) {
  GameWorld world;
  world.scene("A", settingsScene("[]"));
  world.scene("B", R"({"format": 1, "objects": [{"name": "Other", "components": [{"type": "GameSettings", "maxLvl": 3}]}]})");
  world.load("A");
  world.frames(1);
  EXPECT_EQ(Player::minLvl, 2);
  EXPECT_EQ(Player::maxLvl, 7);
  EXPECT_TRUE(Player::devMode);
  GameSettings* first = GameSettings::getInstance();

  // Scene B asks for maxLvl 3 and scene A for 7, so a duplicate that copied its fields would show
  // in Player.
  world.engine->loadScene("B");
  world.frames(2);
  EXPECT_EQ(GameSettings::getInstance(), first);
  EXPECT_EQ(world.find("Other"), nullptr) << "the duplicate's whole object is removed";
  EXPECT_EQ(Player::maxLvl, 7) << "a condemned duplicate gets no activation call";
}

TEST(GameSettingsTest, AfterTheRegisteredInstanceIsGoneTheNextOneRegisters) {
  GameWorld world;
  world.scene("A", settingsScene("[]"));
  world.load("A");
  world.engine->destroy(*world.find("Settings"));
  // The instance must be unregistered before the scene loads again, or the new component would
  // count as a duplicate and be removed.
  world.frames(1);
  EXPECT_EQ(GameSettings::getInstance(), nullptr);
  world.load("A");
  EXPECT_NE(GameSettings::getInstance(), nullptr);
}

TEST(GameSettingsTest, CommandLineOverridesWinOverTheSceneData) {
  GameWorld world;
  // Both overrides go against the scene or beyond it: the scene says isDev is true, and it does
  // not mention P2E at all.
  GameSettings::devOverride = false;
  GameSettings::p2eOverride = true;
  world.scene("A", settingsScene("[]"));
  world.load("A");
  EXPECT_FALSE(Player::devMode);
  EXPECT_TRUE(Player::isP2E);
}

// A suffix that was never drawn has no key, so counts.at throws for it instead of giving 0.
struct Draws {
  std::map<std::string, int> counts;
  int lvlLines = 0, randLines = 0;
};

Draws drawMany(GameWorld& world, int level, int calls) {
  Draws d;
  world.engine->log().clear();
  // Counted as they come: the log keeps only its latest lines.
  const int sink = world.engine->log().addSink([&d](const platform::LogLine& line) {
    d.lvlLines += line.text.starts_with("Got lvl: ");
    d.randLines += line.text.starts_with("Got rand: ");
  });
  for (int i = 0; i < calls; ++i) ++d.counts[GameSettings::GetRandomLevelSuffix(level)];
  // The sink holds a reference to the local d, so it has to be removed before the function
  // returns.
  world.engine->log().removeSink(sink);
  return d;
}

TEST(LevelCatalogueTest, OneEntryWithTwoOptionsGivesEachOutcomeAThird) {
  GameWorld world;
  world.scene("A", settingsScene(R"([{"lvl": 3, "options": ["b", "c"]}])"));
  world.load("A");
  // The base scene counts as one more outcome beside the two options, so each expects 3000 / 3 =
  // 1000. The standard deviation is about 26, which makes the margin of 90 roughly 3.5 deviations.
  const Draws d = drawMany(world, 3, 3000);
  for (const char* s : {"b", "c", ""}) EXPECT_NEAR(d.counts.at(s), 1000, 90) << "suffix \"" << s << "\"";
  EXPECT_EQ(d.lvlLines, 3000);
  EXPECT_EQ(d.randLines, 3000);
  EXPECT_EQ(world.engine->log().linesStartingWith("Got lvl: ").front(), "Got lvl: 3");
}

TEST(LevelCatalogueTest, TwoEntriesForOneLevelAreTriedInTurn) {
  GameWorld world;
  world.scene("A", settingsScene(R"([{"lvl": 4, "options": ["x"]}, {"lvl": 5, "options": ["no"]}, {"lvl": 4, "options": ["y"]}])"));
  world.load("A");
  // The first entry gives "x" half the time. The other half goes on to the second entry for level
  // 4 and splits again, so "y" and the base scene get a quarter each: 2000, 1000 and 1000 of 4000.
  // The entry for level 5 takes no part.
  const Draws d = drawMany(world, 4, 4000);
  EXPECT_NEAR(d.counts.at("x"), 2000, 130);
  EXPECT_NEAR(d.counts.at("y"), 1000, 100);
  EXPECT_NEAR(d.counts.at(""), 1000, 100);
  // Calls that reach the second entry log two lines of each kind.
  EXPECT_EQ(d.lvlLines, 4000 + d.counts.at("y") + d.counts.at(""));
  EXPECT_EQ(d.randLines, d.lvlLines);
}

TEST(LevelCatalogueTest, LevelsWithoutOptionsGiveTheBaseScene) {
  GameWorld world;
  world.scene("A", settingsScene(R"([{"lvl": 6, "options": []}])"));
  world.load("A");
  // An entry with no options still matches its level and logs it, but no random number is drawn.
  // Level 9 has no entry, so the count of level lines stays at 1.
  EXPECT_EQ(GameSettings::GetRandomLevelSuffix(6), "");
  EXPECT_EQ(world.engine->log().linesStartingWith("Got lvl: ").size(), 1u);
  EXPECT_TRUE(world.engine->log().linesStartingWith("Got rand: ").empty());
  EXPECT_EQ(GameSettings::GetRandomLevelSuffix(9), "");
  EXPECT_EQ(world.engine->log().linesStartingWith("Got lvl: ").size(), 1u);
}

TEST(LevelCatalogueTest, TheSameSeedDrawsTheSameVariants) {
  auto draw = [](std::uint64_t seed) {
    GameWorld world;
    world.scene("A", settingsScene(R"([{"lvl": 1, "options": ["b", "c", "d"]}])"));
    world.load("A");
    // Seeding comes after the load, so that anything drawn while loading cannot shift the
    // sequence. The comma below keeps an empty suffix visible in the joined string.
    world.engine->random().setSeed(seed);
    std::string out;
    for (int i = 0; i < 20; ++i) out += GameSettings::GetRandomLevelSuffix(1) + ",";
    return out;
  };
  EXPECT_EQ(draw(7), draw(7));
  EXPECT_NE(draw(7), draw(8));
}

class SceneTransitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.useGameContent();
    world.scene("S", R"({"format": 1, "objects": [{"name": "Systems", "template": "Systems"}]})");
    world.load("S");
    world.frames(1);
  }
  // Looks the instance up on each call, so it follows whichever one is registered; there must be
  // one.
  const platform::StateAnimator& animator() { return *SceneTransition::getInstance()->transition; }
  GameWorld world;
};

TEST_F(SceneTransitionTest, TheActionRunsOnceExactly1_2SecondsOfGameTimeLater) {
  int runs = 0;
  SceneTransition::Out([&] { ++runs; });
  EXPECT_EQ(animator().lastTrigger(), "out");
  // At 60 frames a second 1.2 s is 72 frames. 71 frames fall one short, the 120 stopped ones add
  // nothing, and the single frame after the clock restarts completes the wait.
  world.frames(71);
  EXPECT_EQ(runs, 0);
  world.engine->clock().setTimeScale(0);
  world.frames(120);
  EXPECT_EQ(runs, 0) << "the wait stands still while the clock is stopped";
  world.engine->clock().setTimeScale(1);
  world.frames(1);
  EXPECT_EQ(runs, 1);
  world.frames(200);
  EXPECT_EQ(runs, 1);
}

TEST_F(SceneTransitionTest, TwoOutsRunBothActionsEachAfterItsOwnWait) {
  std::vector<int> order;
  SceneTransition::Out([&] { order.push_back(1); });
  world.frames(30);
  SceneTransition::Out([&] { order.push_back(2); });
  // The first action is due at frame 72, which is 30 + 42. The second was asked for at frame 30
  // and is due at 102, another 30 frames on, so a later Out neither cancels nor delays an earlier
  // one.
  world.frames(42);
  EXPECT_EQ(order, std::vector<int>{1});
  world.frames(30);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(SceneTransitionTest, TheActionSurvivesTheSceneThatAskedForIt) {
  int runs = 0;
  SceneTransition::Out([&] { ++runs; });
  world.engine->loadScene("S");  // the next scene brings its own copy, which gives way
  // 80 frames are more than the 72 of the wait, so the action falls due well after the scene
  // change.
  world.frames(80);
  EXPECT_EQ(runs, 1);
  SceneTransition::In();
  EXPECT_EQ(animator().lastTrigger(), "in");
}

TEST_F(SceneTransitionTest, InOnAnUncoveredScreenLeavesItUncovered) {
  // The cover is an iris: how much of the screen it covers is what its hole leaves.
  const auto& iris = *world.find("Cover")->getComponent<platform::StateFade>();
  auto covered = [&] { return 1 - iris.value(); };
  SceneTransition::In();  // the first scene starts covered
  world.frames(30);
  const float halfway = covered();
  EXPECT_LT(halfway, 0.6f);
  SceneTransition::In();  // a reset's In followed by the next level's first frame
  world.frames(1);
  EXPECT_LT(covered(), halfway) << "the uncovering goes on instead of starting again from covered";
  world.frames(40);
  ASSERT_EQ(animator().stateName(), "open");
  SceneTransition::In();  // a developer's retry, without the covering
  world.frames(1);
  EXPECT_EQ(covered(), 0.0f);
  EXPECT_EQ(animator().stateName(), "open");

  // Out accepts a null action. 20 frames are far short of the 72-frame wait, so In arrives while
  // the cover is still closing.
  SceneTransition::Out(nullptr);
  world.frames(20);
  SceneTransition::In();  // a screen being covered uncovers again
  EXPECT_EQ(animator().stateName(), "uncovering");
  EXPECT_TRUE(world.engine->log().linesStartingWith("Animator").empty()) << "an In that changes nothing is no error";
}

TEST(SceneTransitionAlone, OutWithoutATransitionObjectDoesNothingAtAll) {
  GameWorld world;
  world.scene("Empty", R"({"format": 1, "objects": []})");
  world.load("Empty");
  int runs = 0;
  SceneTransition::Out([&] { ++runs; });
  EXPECT_EQ(runs, 0) << "not even at once";
  // 200 frames go well past the usual wait, which shows that the action was dropped and not merely
  // put off.
  world.frames(200);
  EXPECT_EQ(runs, 0);
  SceneTransition::In();  // nothing to uncover: no effect
}

}  // namespace
