// Spawn points, coins, the random layout, zones and the grid snapper.
#include <gtest/gtest.h>

#include "backend/VersionData.h"
#include "level/CoinPickup.h"
#include "level/CollectableManager.h"
#include "level/EnemyManager.h"
#include "level/EnemySpawn.h"
#include "level/LevelTestContent.h"
#include "scenery/DeveloperAids.h"

using game::CoinPickup;
using game::EnemySpawn;
using game::Player;
using namespace testing_support;

namespace {

// Spawn points named after what they should get; templates named "Ground", "Air", "T0", "T1", "T2".
class SpawnTest : public ::testing::Test {
 protected:
  // A template has to be registered before start loads a scene that names it. The name passed to
  // enemyTemplate is what placedAt later reads off the spawned child, so it tells which template
  // was chosen.
  void SetUp() override {
    w.useGameContent();
    for (const char* name : {"Ground", "Air", "T0", "T1", "T2"}) w.templ(name, enemyTemplate(name));
  }
  // The manager gets one ground enemy and one other enemy, so a choice from either list has a
  // single outcome and the random draw can't disturb a test.
  void start(const std::string& spawnPoints) {
    w.scene("S", R"({"format": 1, "objects": [
      {"name": "Enemies", "components": [{"type": "EnemyManager", "groundEnemies": ["Ground"], "enemyOptions": ["Air"]}]},)" +
                     spawnPoints + "]}");
    w.load("S");
    w.frames(1);
  }
  // An empty string stands both for a spawn point without a child and for a name that isn't in the
  // scene, so a mistyped name looks like nothing placed.
  std::string placedAt(const std::string& spawnPoint) {
    auto* spawn = w.find(spawnPoint);
    return spawn && !spawn->children().empty() ? spawn->children().front()->name() : "";
  }
  GameWorld w;
};

// Doubled braces come out of fmt as single ones. The fields are passed without a leading comma: it
// is added here, and left out when there are none, since a stray comma would break the JSON.
std::string spawnPoint(const std::string& name, float y, const std::string& fields = "") {
  return fmt::format(R"({{"name": "{}", "tag": "EnemySpawn", "position": [10, {}], "components": [{{"type": "EnemySpawn"{}}}]}})", name,
                     y, fields.empty() ? "" : ", " + fields);
}

TEST_F(SpawnTest, OnlyASpawnPointAtExactlyHeight1GetsAGroundEnemy) {
  start(spawnPoint("At1", 1.0f) + "," + spawnPoint("Below", 0.99f) + "," + spawnPoint("Above", 1.01f));
  EXPECT_EQ(placedAt("At1"), "Ground");
  EXPECT_EQ(placedAt("Below"), "Air");
  EXPECT_EQ(placedAt("Above"), "Air");
  EXPECT_EQ(w.find("At1")->children().front()->position().x, 10 + 8) << "placed at the spawn point, then it starts 8 to the right";
  EXPECT_EQ(game::EnemyManager::getInstance()->enemies.size(), 3u);
}

// Index 2 lies within the list of three and picks T2. Index 3 is one past its end and -1 is below
// it, so for both an index is drawn and written back to forcedIndex. The last point has no list of
// its own and falls back on the manager's, at height 1 the ground one.
TEST_F(SpawnTest, ForcedListsAndIndices) {
  const std::string own = R"("forcedEnemyOptions": ["T0", "T1", "T2"], )";
  start(spawnPoint("Two", 5, own + R"("forcedIndex": 2)") + "," + spawnPoint("Three", 5, own + R"("forcedIndex": 3)") + "," +
        spawnPoint("None", 5, own + R"("forcedIndex": -1)") + "," + spawnPoint("ManagersFirst", 1, R"("forcedIndex": 0)"));
  EXPECT_EQ(placedAt("Two"), "T2");
  for (const char* name : {"Three", "None"}) {
    auto* spawn = w.find(name)->getComponent<EnemySpawn>();
    ASSERT_GE(spawn->forcedIndex, 0);
    ASSERT_LT(spawn->forcedIndex, 3);
    EXPECT_EQ(placedAt(name), "T" + std::to_string(spawn->forcedIndex)) << "the index now holds the draw";
  }
  EXPECT_EQ(placedAt("ManagersFirst"), "Ground");
}

// Loads its own scene instead of calling start, which would give the manager lists to choose from.
TEST_F(SpawnTest, ASpawnPointWithNothingToChooseFromSaysSoAndPlacesNothing) {
  w.scene("S", R"({"format": 1, "objects": [{"name": "Enemies", "components": [{"type": "EnemyManager"}]},)" + spawnPoint("Lonely", 4) + "]}");
  w.load("S");
  w.frames(1);
  EXPECT_TRUE(w.find("Lonely")->children().empty());
  ASSERT_EQ(w.engine->log().linesStartingWith("Spawn point \"Lonely\"").size(), 1u);
}

class CoinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.useGameContent();
    w.templ("TestCoin", kCoinTemplate);
  }
  void start(const std::string& objects) {
    w.scene("S", R"({"format": 1, "objects": [{"name": "Systems", "template": "Systems"},)" + objects + "]}");
    w.load("S");
    w.frames(1);
  }
  CoinPickup& coin(const std::string& name) { return *w.find(name)->getComponent<CoinPickup>(); }
  GameWorld w;
};

// A coin is worth 10 here, so 10 after two pickups of A shows that the second was ignored.
// ResetCoins makes A collectable again without taking back what was earned, hence 20 at the end.
TEST_F(CoinTest, ACoinCountsOnceUntilTheRetryAndNotWhileThePlayerIsDead) {
  start(R"({"name": "A", "template": "TestCoin"}, {"name": "B", "template": "TestCoin", "position": [3, 0]})");
  coin("A").Pickup();
  coin("A").Pickup();
  EXPECT_EQ(Player::numOfCoins, 10);
  EXPECT_FALSE(w.find("A")->findChild("Visible")->activeSelf());
  EXPECT_TRUE(w.find("A")->findChild("Sparkle")->activeSelf());

  Player::isDead = true;
  coin("B").Pickup();
  EXPECT_EQ(Player::numOfCoins, 10);
  EXPECT_FALSE(coin("B").collected);
  Player::isDead = false;

  game::CollectableManager::ResetCoins();
  EXPECT_FALSE(coin("A").collected);
  EXPECT_TRUE(w.find("A")->findChild("Zone")->activeSelf());
  coin("A").Pickup();
  EXPECT_EQ(Player::numOfCoins, 20);
}

TEST_F(CoinTest, ACoinTakesTheCoinValueAtItsFirstFrame) {
  start(R"({"name": "Early", "template": "TestCoin"})");
  // Early had its first frame inside start and already holds 10. The coin spawned below has its
  // first frame after this change and takes 3.
  game::VersionData::quibPerCoin = 3;
  auto templ = w.content->templ("TestCoin");
  w.engine->spawn({templ}, platform::Vec3{5, 0, 0});
  w.frames(1);
  EXPECT_EQ(coin("Early").count, 10);
  EXPECT_EQ(w.engine->findAllComponents<CoinPickup>().back()->count, 3);
}

// The layout lays one coin fewer than levelSize: 29 for a size of 30, which together with the coin
// placed by hand makes the 30 in the log.
TEST_F(CoinTest, TheRandomLayoutPutsOneCoinPerUnitAndTheCountIsLogged) {
  start(R"({"name": "Placed", "template": "TestCoin"},
           {"name": "Layout", "components": [{"type": "CollectableManager", "coinPrefab": "TestCoin", "levelSize": 30, "randomPlace": true}]})");
  EXPECT_EQ(w.engine->log().linesStartingWith("Currently "), std::vector<std::string>{"Currently 30Coins"});
  for (auto* c : w.find("Layout")->children()) {
    const platform::Vec3 p = c->position();
    EXPECT_TRUE(p.y >= 1 && p.y <= 4 && p.y == std::floor(p.y)) << p.y;
  }
}

class CoinLayoutOfNothing : public CoinTest, public ::testing::WithParamInterface<int> {};

TEST_P(CoinLayoutOfNothing, LaysOutNoCoinsAndStillCountsTheCoinsPlacedByHand) {
  start(fmt::format(R"({{"name": "Placed", "template": "TestCoin"}}, {{"name": "Placed 2", "template": "TestCoin", "position": [2, 0]}},
           {{"name": "Layout", "components": [{{"type": "CollectableManager", "coinPrefab": "TestCoin", "levelSize": {}, "randomPlace": true}}]}})",
                    GetParam()));
  EXPECT_EQ(w.engine->log().linesStartingWith("Currently "), std::vector<std::string>{"Currently 2Coins"});
  EXPECT_TRUE(w.find("Layout")->children().empty());
}

// A size of 1 already means no coins, since one fewer than the size is laid. INT32_MIN is included
// because taking 1 from it overflows an int, and a wrapped result would ask for a huge number of
// coins.
INSTANTIATE_TEST_SUITE_P(LevelSizes, CoinLayoutOfNothing, ::testing::Values(1, 0, -5, INT32_MIN));

// A layout larger than one frame may spawn stops at the limit, says so once, and the game goes on.
TEST_F(CoinTest, ALayoutPastWhatAFrameMaySpawnStopsThereAndSaysSo) {
  start(R"({"name": "Layout", "components": [{"type": "CollectableManager", "coinPrefab": "TestCoin", "levelSize": 2000000000, "randomPlace": true}]})");
  const std::size_t perCoin = w.engine->content().templ("TestCoin")->objectCount;
  // The limit counts objects, not copies, so it is divided by the objects in one coin. The
  // whole-number division means that a coin which would not fit entirely is not begun.
  EXPECT_EQ(w.find("Layout")->children().size(), platform::Engine::kMostObjectsSpawnedInAFrame / perCoin);
  const auto stopped = w.engine->log().linesStartingWith("Spawning stopped for this frame");
  ASSERT_EQ(stopped.size(), 1u);
  EXPECT_NE(stopped[0].find("\"TestCoin\""), std::string::npos) << stopped[0];
  EXPECT_EQ(w.engine->log().linesStartingWith("Currently ").size(), 1u);
  w.frames(1);
}

TEST_F(CoinTest, ASplashLogsWhereSomethingEnteredWithOneDecimal) {
  w.templ("Splash", R"({"format": 1, "object": {"name": "Splash"}})");
  start(R"({"name": "Water", "position": [12, 0], "components": [{"type": "BoxCollider2D", "isTrigger": true, "layer": "Zone", "size": [4, 2]},
                                                       {"type": "SplashTrigger", "splashFab": "Splash"}]},
           {"name": "Diver", "position": [40, 0], "components": [{"type": "Body2D"}, {"type": "CircleCollider2D", "radius": 0.2}]})");
  // The water is a box 4 by 2 around (12, 0) and the diver starts at x = 40, so this move makes
  // the two begin to touch. The log rounds 12.34 to 12.3 and -0.06 to -0.1, while the splash keeps
  // the full x and lies 0.88 below the point given here.
  w.find("Diver")->setPosition({12.34f, -0.06f, 0});
  w.frames(1);
  EXPECT_EQ(w.engine->log().linesStartingWith("Enter Splash Trigger: "), std::vector<std::string>{"Enter Splash Trigger: (12.3, -0.1, 0.0)"});
  auto* splash = w.find("Splash");
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->position(), (platform::Vec3{12.34f, -0.94f, 0}));
}

TEST(SnapToGrid, RoundsToTheNearestWholeNumberWithTiesToEven) {
  GameWorld w;
  auto& o = w.engine->createObject("Box");
  auto& snap = o.addComponent<game::SnapToGrid>();
  o.setPosition({2.5f, -0.5f, 3.5f});
  snap.Snap();
  // Rounding halves away from zero would give 3, -1 and 4. A negative zero from -0.5 passes too,
  // as it compares equal to 0.
  EXPECT_EQ(o.position(), (platform::Vec3{2, 0, 4}));
}

}  // namespace
