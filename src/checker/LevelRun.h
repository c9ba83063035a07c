#pragma once
#include <memory>
#include <string>
#include <vector>

#include "checker/SeparateGame.h"
#include "checker/TrialResult.h"
#include "platform/headless/InputScript.h"

namespace platform {
class Engine;
}

namespace checker {

// What the checker reads of the runner after a frame: the state a trace shows of it.
struct RunnerState {
  int frame = 0;
  bool alive = true;
  bool grounded = false;
  bool finished = false;  // it has passed the level's end point
  float x = 0, y = 0;
  int coins = 0;          // the attempt's coins, as the HUD counts them
};

// One attempt at a level, played as a headless run plays it: the frame's scripted input goes into
// the engine's input, then the real frame runs. Everything the checker knows comes from here.
class LevelRun {
 public:
  // Loads the level into `engine`; throws ContentFailure for a broken scene and std::runtime_error
  // for a scene without a runner.
  LevelRun(platform::Engine& engine, const std::string& scene);
  // The same in a game of its own, which the run keeps and steps into whenever it plays or looks.
  LevelRun(std::unique_ptr<SeparateGame> game, const std::string& scene);
  ~LevelRun();
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  void runFrame(const platform::InputScript& input);
  // Runs frames until `frame` has run.
  void runTo(int frame, const platform::InputScript& input);
  int frame() const;  // the last frame run, 0 before the first
  bool failed() const;
  RunnerState state() const;

  // A frame of a planned attempt and the game's state at its end (see fingerprint()).
  struct Checkpoint {
    int frame = 0;
    std::string fingerprint;
  };

  // Plays on with `input` until the runner dies or finishes, or `lastFrame` has run, or it rejoins
  // `rejoin`. A landing counts once the runner has left the ground at or after `watchFrom`.
  TrialResult playOn(const platform::InputScript& input, int watchFrom, int lastFrame, const Checkpoint* rejoin = nullptr);
  // The same a few frames at a time: each call plays at most `frames` frames on, `playing` keeping how
  // the attempt goes, until `playing.done`.
  // A coin still to take ahead of the runner, for spotting the ones a trial goes past.
  struct CoinAhead {
    float x;
    const void* coin;
  };
  struct Playing {
    TrialResult result;
    bool leftGround = false;
    bool started = false;
    std::vector<CoinAhead> coins;  // from where the attempt starts to play on, nearest first
    std::size_t nextCoin = 0;
    bool done = false;
  };
  void playOnFor(Playing& playing, const platform::InputScript& input, int watchFrom, int lastFrame, const Checkpoint* rejoin,
                 int frames);

  // What decides the rest of the attempt, as the trace shows it: the runner, every enemy, the
  // level's phase and the lives. Left out are the coins, the camera and the shake, which decide nothing.
  std::string fingerprint() const;

  // How the runner died: "a fall", or "an enemy (NAME)" naming the enemy nearest to it.
  std::string deathCause() const;
  // Whether the level lays out coins or chooses enemies at random, so that its seed matters.
  bool drawsAtRandom() const;
  // The value of every coin in the level, once the coins have had their first frame.
  int coinsInLevel() const;
  // Whether the level has a HUD whose level menu shows the tally at the end.
  bool hasTally() const;
  // The tally's tier once its bar has stopped, or -1 while no tally has run to its end.
  int tallyTier() const;
  // Coins at or before this x are not counted as missed by a trial: the search has given them up.
  void passCoinsUpTo(float x) { passedCoinsX_ = x; }
  float coinsPassedUpTo() const { return passedCoinsX_; }

 private:
  void load(const std::string& scene);
  // The coins still to take ahead of x (and of passCoinsUpTo), nearest first.
  std::vector<CoinAhead> coinsAhead(float x) const;
  static bool taken(const CoinAhead& c);

  std::unique_ptr<SeparateGame> game_;  // null: the run plays in the process's own game
  platform::Engine& engine_;
  float passedCoinsX_ = -1e9f;
};

}  // namespace checker
