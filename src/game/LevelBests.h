#pragma once
#include <optional>
#include <set>
#include <string>

namespace platform {
class Log;
class PreferenceStore;
}  // namespace platform

namespace game {

// How far one level has been played: the best badge its tally awarded (0 to 3) and the most coins of
// an attempt that completed it.
struct LevelBest {
  int badge = 0;
  int coins = 0;
};

// The best of every level, kept in the preference store for the level map: for runs at full speed
// under "level3Badge" and "level3Coins", for runs below it (the assist speed) under "level3AssistBadge"
// and "level3AssistCoins". Each key is a record of its own, replaced only by a greater value, so two
// games that write at once lose nothing of each other's.
class LevelBests {
 public:
  static constexpr int kTopBadge = 3;
  // The tally's bar awards badge N when it passes this fraction of a full bar (1000 coins).
  static constexpr float kBadgeFractions[kTopBadge] = {0.3f, 0.6f, 0.995f};
  // The badge a tally of these coins awards when its bar stops right at its target (a last step past
  // the target may award one more).
  static int badgeFor(int coins);

  LevelBests(platform::PreferenceStore& store, platform::Log& log) : store_(store), log_(log) {}

  static std::string badgeKey(int level, bool assisted);
  static std::string coinsKey(int level, bool assisted);

  // Nothing until the level was completed that way. A kept value that cannot be a best (a badge
  // outside 0 to 3, coins below 0) reads as none and is said once in the log; the next best replaces it.
  std::optional<LevelBest> best(int level, bool assisted) const;

  // What the level map shows: the best at full speed, or the best below it where that one is better
  // (or the only one), which the map then marks.
  struct Shown {
    std::optional<LevelBest> best;
    bool assisted = false;
  };
  Shown shown(int level) const;

  // Raises the kept badge and coins where these are greater.
  void keep(int level, bool assisted, LevelBest best);

 private:
  std::optional<int> read(const std::string& key, int most) const;
  void raise(const std::string& key, int value, int most);
  static std::set<std::string>& reported();

  platform::PreferenceStore& store_;
  platform::Log& log_;
};

// The level flow's part, for runs that keep bests (RunMode::keepsLevelBests): a completed level keeps
// its coins and the badge its tally will reach, and each badge the tally then awards is kept as it comes.
void keepCompletedLevel();
void keepAwardedBadge(int badge);

}  // namespace game
