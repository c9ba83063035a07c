// The best badge and coins of each level, kept for the level map.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/ProcessState.h"
#include "platform/Log.h"
#include "platform/PreferenceKey.h"
#include "platform/PreferenceStore.h"
#include "game/LevelBests.h"
#include "support/TempDir.h"

using game::LevelBest;
using game::LevelBests;

namespace {

// Checks how the best badge and coins of a level are stored, compared and shown, using a
// LevelBests over a store in memory and looking at the store's keys directly. Full-speed and
// assisted runs go to separate keys, and shown() picks between them for the map. The fixture's
// members are built in the order they are declared, so the log must come before the store and both
// before the bests. Errors already reported are remembered for the whole process, which is why the
// state is reset after each test.
class LevelBestsTest : public ::testing::Test {
 protected:
  void TearDown() override { game::resetProcessState(); }
  platform::Log log;
  std::unique_ptr<platform::PreferenceStore> store = platform::PreferenceStore::inMemory(log);
  LevelBests bests{*store, log};
};

TEST_F(LevelBestsTest, EachValueIsARecordOfItsOwnAndRunsBelowFullSpeedKeepTheirOwn) {
  EXPECT_FALSE(bests.best(2, false));
  bests.keep(2, false, {1, 300});
  bests.keep(2, false, {2, 250});  // a better badge with fewer coins: each is kept at its greatest
  // The assisted run is better in both values, yet the full-speed keys checked below stay at 2 and
  // 300.
  bests.keep(2, true, {3, 990});
  EXPECT_EQ(store->GetInt("level2Badge"), 2);
  EXPECT_EQ(store->GetInt("level2Coins"), 300);
  EXPECT_EQ(store->GetInt("level2AssistBadge"), 3);
  EXPECT_EQ(store->GetInt("level2AssistCoins"), 990);
  EXPECT_FALSE(store->HasKey("level3Badge"));
}

// Two copies of the game (or two tabs) writing bests at once keep the greater of each.
TEST_F(LevelBestsTest, EveryBestIsDeclaredARecord) {
  for (bool assisted : {false, true})
    for (int level : {1, 10}) {
      EXPECT_EQ(platform::PreferenceKey::ruleOf(LevelBests::badgeKey(level, assisted)), platform::MergeRule::GreaterWins);
      EXPECT_EQ(platform::PreferenceKey::ruleOf(LevelBests::coinsKey(level, assisted)), platform::MergeRule::GreaterWins);
    }
}

TEST_F(LevelBestsTest, TheMapShowsTheFullSpeedBestUnlessTheAssistedOneIsBetter) {
  struct Case {
    std::optional<LevelBest> full, assisted;
    int badge, coins;
    bool marked;
  };
  // Badges are compared first and coins only break a tie: 3 with 400 coins beats 2 with 900, while
  // 2 with 510 beats 2 with 500. On a full tie the full-speed best is shown, unmarked.
  const Case cases[] = {{LevelBest{2, 500}, std::nullopt, 2, 500, false},
                        {std::nullopt, LevelBest{1, 320}, 1, 320, true},
                        {LevelBest{2, 500}, LevelBest{2, 500}, 2, 500, false},
                        {LevelBest{2, 500}, LevelBest{2, 510}, 2, 510, true},
                        {LevelBest{2, 500}, LevelBest{3, 400}, 3, 400, true},
                        {LevelBest{3, 400}, LevelBest{2, 900}, 3, 400, false}};
  // Each case has a level number of its own, so no best carries over to the next. After the six
  // cases the number is 7, a level with nothing kept, which the last check relies on.
  int level = 1;
  for (const auto& c : cases) {
    if (c.full) bests.keep(level, false, *c.full);
    if (c.assisted) bests.keep(level, true, *c.assisted);
    const auto shown = bests.shown(level);
    ASSERT_TRUE(shown.best) << level;
    EXPECT_EQ(shown.best->badge, c.badge) << level;
    EXPECT_EQ(shown.best->coins, c.coins) << level;
    EXPECT_EQ(shown.assisted, c.marked) << level;
    ++level;
  }
  EXPECT_FALSE(bests.shown(level).best);
}

TEST_F(LevelBestsTest, AValueThatCannotBeABestReadsAsNoneIsSaidOnceAndIsWrittenOver) {
  store->SetInt("level4Badge", 9);
  store->SetInt("level4Coins", -5);
  auto errorsSaid = [&] {
    int said = 0;
    for (const auto& line : log.lines()) said += line.level == platform::LogLevel::Error;
    return said;
  };
  // The first read reports two errors, one for badge 9 and one for coins -5; the second read adds
  // none.
  EXPECT_FALSE(bests.best(4, false));
  EXPECT_FALSE(bests.best(4, false));
  EXPECT_EQ(errorsSaid(), 2) << "once for each bad key";
  // Forgets which keys were reported, so the next read adds two more errors and the count goes
  // from 2 to 4.
  game::resetProcessState();
  EXPECT_FALSE(bests.best(4, false));
  EXPECT_EQ(errorsSaid(), 4) << "once more in a new run";
  // Badge 1 replaces the stored 9 although it is smaller, because a value that cannot be a best
  // counts as none.
  bests.keep(4, false, {1, 310});
  EXPECT_EQ(store->GetInt("level4Badge"), 1);
  EXPECT_EQ(store->GetInt("level4Coins"), 310);
}

// As for the other records, a file with a value of the wrong kind is moved aside and the map starts empty.
TEST_F(LevelBestsTest, AFileWithAFractionForABestIsMovedAsideAndTheMapStartsEmpty) {
  testing_support::TempDir dir;
  // The badge is a good whole number, but the 40.5 beside it condemns the whole file, so the level
  // has no best at all.
  dir.write("prefs.json", R"({"version": 1, "ints": {"level1Badge": 2, "level1Coins": 40.5}})");
  platform::PreferenceStore onDisk(dir.path(), log);
  EXPECT_FALSE(LevelBests(onDisk, log).best(1, false));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json"));
  bool setAside = false;
  // Only the start of the new name is fixed here, so the folder is searched by prefix.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    setAside = setAside || entry.path().filename().string().starts_with("prefs.json.unreadable-");
  EXPECT_TRUE(setAside);
}

TEST(LevelBadge, ACountOfCoinsReachesTheBadgeItsTallyBarPassesWhenItStopsAtItsTarget) {
  // The pairs sit on both sides of the limits: 300 coins still give no badge and 301 give the
  // first, 995 give the second and 996 the third.
  const std::pair<int, int> cases[] = {{0, 0}, {300, 0}, {301, 1}, {600, 1}, {610, 2}, {995, 2}, {996, 3}, {2000, 3}};
  for (const auto& [coins, tier] : cases) EXPECT_EQ(LevelBests::badgeFor(coins), tier) << coins;
}

}  // namespace
