#pragma once
#include <optional>
#include <vector>

#include "checker/Job.h"
#include "checker/LevelRun.h"
#include "checker/TrialResult.h"
#include "platform/headless/InputScript.h"

namespace checker {

// One trial of an attempt at a level: it plays the batch's `base` input up to the frame before `parts`,
// where its own `input` starts to differ, then plays on with `input` as LevelRun::playOn does (watching
// for a landing from `watchFrom`, until `lastFrame`, or until it comes back to `rejoin`).
struct Trial {
  int parts = 1;
  platform::InputScript input;
  int watchFrom = 1;
  int lastFrame = 0;
  std::optional<LevelRun::Checkpoint> rejoin;
};

// Trials that all part from one attempt, the one whose input is `base`.
struct TrialBatch {
  platform::InputScript base;
  std::vector<Trial> trials;
};

// How the trials of a batch are played. Each trial starts from the state of the run `from` when it
// stands at the trial's parting frame (every trial parts after the frame `from` stands at); `from`
// itself is left where it stood. Results come by trial, in the batch's order.
class Trials {
 public:
  virtual ~Trials() = default;
  virtual Job<std::vector<TrialResult>> play(LevelRun& from, const TrialBatch& batch) const = 0;
};

}  // namespace checker
