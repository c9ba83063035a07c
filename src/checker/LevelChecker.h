#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "checker/ForkedTrials.h"
#include "checker/Job.h"
#include "checker/JumpPlan.h"
#include "checker/Leeway.h"
#include "checker/LevelRun.h"

namespace platform {
class ComponentRegistry;
class ContentLibrary;
class Engine;
}  // namespace platform

namespace checker {

// What to check: a level's scene name or "all" (every level and variant of the catalogue), the one
// seed to check with (none: the checker's own choice), where to write the finishing input files
// (empty: nowhere), and whether to look for the run with the most coins instead of the easiest one.
struct CheckRequest {
  std::string level;
  std::optional<std::uint64_t> seed;
  std::string outDir;
  bool mostCoins = false;
};

// What the checker found for one level and seed: one line of its report.
struct LevelReport {
  std::string scene;
  std::uint64_t seed = 0;
  bool mostCoins = false;  // the run looked for the most coins (its line has no leeway)
  bool finished = false;
  // Finished: the frame the runner passed the end, its jumps, the coins of the run and of the level,
  // the tally's tier, and the jump with the least leeway (its take-off x).
  int frames = 0;
  int jumps = 0;
  int coins = 0;
  int coinsInLevel = 0;
  int tier = 0;
  std::optional<std::pair<float, Leeway>> tightest;
  // Not finished: the furthest x any attempt reached, and how it ended there.
  float endX = 0;
  std::string endCause;

  // The report line; docs/making-levels.md gives its exact form.
  std::string line() const;
};

// `leapway --check-level NAME|all`: proves that levels can be finished by searching, with real runs
// of the game, for jumps that take the runner from the start to the end (see JumpSearch). Checks
// each level of the catalogue and each variant; a level that lays out coins or picks enemies at
// random is checked with several seeds. Prints a line for each, writes the finishing input files
// to --out, and returns 0 when every level was finished, 1 otherwise, 2 when a level is broken.
class LevelChecker {
 public:
  static constexpr int kSeedsOfRandomLevels = 3;
  // Trials of one level at a time: its sweep forks them one by one, so a few keep it busy.
  static constexpr int kTrialsPerLevel = 4;

  // Makes a fresh game seeded with `seed`, replacing the last one.
  using NewGame = std::function<platform::Engine&(std::uint64_t seed)>;

  // `trials`: how many trials of a level run side by side (a proof of one level alone may use every core).
  LevelChecker(platform::ContentLibrary& content, CheckRequest request, NewGame newGame, int trials = kTrialsPerLevel);

  // Throws ContentFailure for a broken level and std::runtime_error for a name that is no level.
  int run();
  LevelReport check(const std::string& scene, std::uint64_t seed);
  // The same as work that may be done a slice at a time (see Job); it throws as check() does.
  Job<LevelReport> prove(std::string scene, std::uint64_t seed);
  // Plays every run of a level in a game of its own (SeparateGame), trials replayed one after another
  // in this process rather than forked: where a process cannot fork (a browser). The reports are the same.
  void playInSeparateGames(const platform::ComponentRegistry& registry) { separateGames_ = &registry; }

 private:
  std::unique_ptr<LevelRun> newRun(const std::string& scene, std::uint64_t seed);
  std::vector<std::string> levels() const;
  std::vector<std::uint64_t> seedsFor(const std::string& scene);
  struct PlayedPlan {
    std::vector<float> takeOffX;                  // by jump: the runner's x at its press
    std::vector<LevelRun::Checkpoint> beforePress;  // by jump: the state just before its press
  };
  Job<PlayedPlan> playToTally(const std::string& scene, std::uint64_t seed, const JumpPlan& plan, LevelReport& report);
  // Makes the --out folder; throws platform::OutputFailure when it cannot.
  void makeOutFolder() const;
  void writeInput(const LevelReport& report, const JumpPlan& plan) const;

  platform::ContentLibrary& content_;
  const CheckRequest request_;
  NewGame newGame_;
  std::unique_ptr<Trials> trials_;
  const platform::ComponentRegistry* separateGames_ = nullptr;
  int lastFrame_ = 0;
};

}  // namespace checker
