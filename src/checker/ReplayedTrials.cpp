#include "checker/ReplayedTrials.h"

namespace checker {

Job<std::vector<TrialResult>> ReplayedTrials::play(LevelRun& from, const TrialBatch& batch) const {
  (void)from;  // stood where a fresh run's replay gets to: the same game, played the same way
  std::vector<TrialResult> results;
  results.reserve(batch.trials.size());
  for (const Trial& trial : batch.trials) {
    co_await Breather{};
    const std::unique_ptr<LevelRun> run = newRun_();
    run->runTo(trial.parts - 1, batch.base);
    results.push_back(run->playOn(trial.input, trial.watchFrom, trial.lastFrame, trial.rejoin ? &*trial.rejoin : nullptr));
  }
  co_return results;
}

}  // namespace checker
