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
class JumpSearch {
 public:
  // A fresh attempt at the level, loaded, before its first frame.
  using NewRun = std::function<std::unique_ptr<LevelRun>()>;

  JumpSearch(NewRun newRun, const Trials& trials);
  Job<SearchResult> run();

 private:
  struct Option {
    Jump jump;
    TrialResult result;
  };
  // The stretch from the frame after the last jump's release to where the runner dies without
  // another jump, with the jumps that get past it, best first.
  struct Segment {
    int start = 0;
    TrialResult coast;  // how it ends without another jump
    std::vector<Option> options;
    std::size_t chosen = 0;
  };

  Job<TrialResult> scout();
  Job<std::vector<Option>> jumpsPast(const Segment& segment);
  Job<std::vector<Option>> tryJumps(const Segment& segment, int pressStep, const std::vector<int>& holds);
  void rank(std::vector<Option>& successes, const std::vector<Option>& tried, int pressStep) const;
  Job<void> commit(Segment& segment);
  Job<void> releaseOnLanding(Option& option, const Segment& segment);
  Job<bool> backtrack();
  void noteEnd(const TrialResult& r);
  SearchResult notFinished() const;

  NewRun newRun_;
  const Trials& trials_;
  std::unique_ptr<LevelRun> run_;
  JumpPlan plan_;
  std::vector<Segment> segments_;
  TrialResult coast_;
  TrialResult furthest_;
  int backtracks_ = 0;
};

}  // namespace checker
