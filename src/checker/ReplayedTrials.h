#pragma once
#include <functional>
#include <memory>

#include "checker/LevelRun.h"
#include "checker/Trials.h"

namespace checker {

// Trials played one after another in this process, where it cannot fork (a browser): each on a fresh
// run of the level (a game of its own), which replays the batch's base input up to the trial's parting
// frame and then plays the trial. The runs play the same as forked branches would, only slower; between
// trials a slice of the proof may end.
class ReplayedTrials : public Trials {
 public:
  using NewRun = std::function<std::unique_ptr<LevelRun>()>;
  explicit ReplayedTrials(NewRun newRun) : newRun_(std::move(newRun)) {}
  Job<std::vector<TrialResult>> play(LevelRun& from, const TrialBatch& batch) const override;

 private:
  NewRun newRun_;
};

}  // namespace checker
