#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "checker/Job.h"
#include "checker/Trials.h"
#include "checker/JumpPlan.h"
#include "checker/LevelRun.h"

namespace checker {

struct SearchResult {
  bool finished = false;
  JumpPlan plan;          // finished: the jumps that take the runner from the start to the end
  float endX = 0;         // not finished: the furthest any attempt got
  std::string endCause;   // and how it ended there
};

// Searches for press and release frames that take the runner through a level. It plays the real
// game from the start with no jump until the runner dies, then tries jumps before that point —
// every third press frame with a few hold lengths first, every frame and more holds where those
// all fail — keeps the one that gets furthest (collecting the most coins among equals), and goes
// on from there. Where no jump gets past, it takes back earlier jumps and tries the next best.
// Every attempt is a branch of the real game, played by `trials` (ForkedTrials on the desktop).
//
// Aimed at the most coins, it also stops at the first coin the runner would go past without taking
// and tries jumps before it, keeping the one that takes it and the most coins with it while the runner
// lives on; a coin no jump takes is given up. Past dangers it prefers the jumps with the most coins.
class JumpSearch {
 public:
  // A fresh attempt at the level, loaded, before its first frame.
  using NewRun = std::function<std::unique_ptr<LevelRun>()>;
  enum class Aim { Finish, MostCoins };

  JumpSearch(NewRun newRun, const Trials& trials, Aim aim = Aim::Finish);
  Job<SearchResult> run();

 private:
  struct Option {
    Jump jump;
    TrialResult result;
  };
  // The stretch from the frame after the last jump's release to where the runner dies without
  // another jump (or, aimed at coins, goes past a coin), with the jumps that get past it (and take
  // the coin), best first.
  struct Segment {
    int start = 0;
    TrialResult coast;  // how it ends without another jump
    bool forCoin = false;  // the jumps are for the coin the coast goes past
    int firstPress = 0, lastPress = 0;  // the presses tried
    int horizon = 0;       // the frame each jump is judged at
    float coinsPassedUpTo = 0;  // the run's given-up coins when the stretch began
    std::vector<Option> options;
    std::size_t chosen = 0;
  };

  Job<TrialResult> scout();
  Job<Segment> pastDanger();
  Job<Segment> forCoin();
  bool accepts(const Segment& segment, const TrialResult& r) const;
  Job<std::vector<Option>> jumpsFor(const Segment& segment);
  Job<std::vector<Option>> tryJumps(const Segment& segment, int pressStep, const std::vector<int>& holds);
  void rank(std::vector<Option>& successes, const std::vector<Option>& tried, int pressStep) const;
  Job<void> commit(Segment& segment);
  Job<void> releaseOnLanding(Option& option, const Segment& segment);
  Job<bool> backtrack();
  void noteEnd(const TrialResult& r);
  SearchResult notFinished() const;

  NewRun newRun_;
  const Trials& trials_;
  Aim aim_;
  std::unique_ptr<LevelRun> run_;
  JumpPlan plan_;
  std::vector<Segment> segments_;
  TrialResult coast_;
  TrialResult furthest_;
  int backtracks_ = 0;
};

}  // namespace checker
