/*
 * Keeps each level's best badge and coins as separate records in the preference store and picks
 * the pair the level map shows. keepCompletedLevel and keepAwardedBadge first ask
 * levelKeepingBests whether this run and level keep anything, then go through keep and raise,
 * which reads the old value before writing a greater one. The same read serves best and shown, so
 * a value outside its range counts as absent on both paths.
 */
#include "game/LevelBests.h"

#include <fmt/format.h>

#include "game/Player.h"
#include "game/RunMode.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceKey.h"
#include "platform/PreferenceStore.h"
#include "platform/ProcessWide.h"

namespace game {

namespace {
// Every best is a record: two copies of the game, or two tabs, keep the greater ("level3Badge", ...).
const platform::PreferenceKeyFamily kBadges{"level", "Badge", platform::MergeRule::GreaterWins};
const platform::PreferenceKeyFamily kCoins{"level", "Coins", platform::MergeRule::GreaterWins};
const platform::PreferenceKeyFamily kAssistBadges{"level", "AssistBadge", platform::MergeRule::GreaterWins};
const platform::PreferenceKeyFamily kAssistCoins{"level", "AssistCoins", platform::MergeRule::GreaterWins};
constexpr int kMostCoins = 2147483647;
}  // namespace

int LevelBests::badgeFor(int coins) {
  const float fraction = static_cast<float>(coins) / 1000.0f;
  int badge = 0;
  // The count of fractions passed is the badge because they rise; reaching one exactly is not
  // enough. 601 coins pass 0.3 and 0.6 and give badge 2.
  for (float passed : kBadgeFractions) badge += fraction > passed;
  return badge;
}

std::string LevelBests::badgeKey(int level, bool assisted) { return (assisted ? kAssistBadges : kBadges)(level); }
std::string LevelBests::coinsKey(int level, bool assisted) { return (assisted ? kAssistCoins : kCoins)(level); }

std::set<std::string>& LevelBests::reported() {
  static std::set<std::string> keys;
  static const platform::ProcessWide processWide{keys};  // a new run says them again
  return keys;
}

// The two defaults tell an absent key from a kept number: when it is absent the calls answer -1
// and 0, and both tests fail. A kept -1 still passes the second test, and a kept 0 the first.
std::optional<int> LevelBests::read(const std::string& key, int most) const {
  // A number under "floats" is no record, as for the other records.
  const bool isInt = store_.GetInt(key, -1) != -1 || store_.GetInt(key, 0) != 0;
  if (!isInt) return std::nullopt;
  const int value = store_.GetInt(key);
  if (value >= 0 && value <= most) return value;
  if (reported().insert(key).second)
    log_.error(fmt::format("The level map's \"{}\" is {}, not a number from 0 to {}: read as no best, and the next best "
                           "replaces it",
                           key, value, most));
  return std::nullopt;
}

std::optional<LevelBest> LevelBests::best(int level, bool assisted) const {
  const auto badge = read(badgeKey(level, assisted), kTopBadge);
  const auto coins = read(coinsKey(level, assisted), kMostCoins);
  if (!badge && !coins) return std::nullopt;
  // One readable half is enough for a best; the other half then shows as 0.
  return LevelBest{badge.value_or(0), coins.value_or(0)};
}

LevelBests::Shown LevelBests::shown(int level) const {
  const auto full = best(level, false);
  const auto assisted = best(level, true);
  const auto better = [](const LevelBest& a, const LevelBest& b) {
    return a.badge != b.badge ? a.badge > b.badge : a.coins > b.coins;
  };
  // The badge decides before the coins, so badge 3 with 990 coins beats badge 2 with 994. On a
  // full tie the full-speed best is shown, unmarked.
  if (assisted && (!full || better(*assisted, *full))) return {assisted, true};
  return {full, false};
}

// A bad value kept under the key is no best: it is written over.
void LevelBests::raise(const std::string& key, int value, int most) {
  if (const auto kept = read(key, most); kept && *kept >= value) return;
  store_.SetInt(key, value);
}

void LevelBests::keep(int level, bool assisted, LevelBest best) {
  raise(badgeKey(level, assisted), best.badge, kTopBadge);
  raise(coinsKey(level, assisted), best.coins, kMostCoins);
}

namespace {
// The level being played, when it is one of the game's levels (a scene started by name has none).
std::optional<int> levelKeepingBests() {
  if (!RunMode::current().keepsLevelBests()) return std::nullopt;
  // The last test matters when minLvl is 0 or less: such a level is in the game's range but keeps
  // no bests.
  if (Player::currentLvl < Player::minLvl || Player::currentLvl > Player::maxLvl || Player::currentLvl < 1) return std::nullopt;
  return Player::currentLvl;
}

LevelBests bests() {
  auto& engine = platform::Engine::current();
  return LevelBests(engine.prefs(), engine.log());
}
}  // namespace

void keepCompletedLevel() {
  const auto level = levelKeepingBests();
  if (!level) return;
  const int coins = Player::numOfCoins;
  bests().keep(*level, RunMode::current().assisted(), {LevelBests::badgeFor(coins), coins});
}

void keepAwardedBadge(int badge) {
  const auto level = levelKeepingBests();
  if (!level) return;
  // The 0 cannot lower a kept coin count, since raise writes only over a smaller or unusable
  // value.
  bests().keep(*level, RunMode::current().assisted(), {badge, 0});
}

}  // namespace game
