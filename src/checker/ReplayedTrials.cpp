#include "checker/ReplayedTrials.h"

#include <algorithm>

namespace checker {

namespace {
// Frames a trial plays between the places where a slice may stop.
constexpr int kFramesAtOnce = 120;
}  // namespace

Job<std::vector<TrialResult>> ReplayedTrials::play(LevelRun& from, const TrialBatch& batch) const {
  // `from` stands where a fresh run's replay gets to, the same game played the same way; only the
  // coins the search has given up are its own.
  std::vector<TrialResult> results;
  results.reserve(batch.trials.size());
  for (const Trial& trial : batch.trials) {
    co_await Breather{};
    const std::unique_ptr<LevelRun> run = newRun_();
    run->passCoinsUpTo(from.coinsPassedUpTo());
    while (run->frame() < trial.parts - 1 && !run->failed()) {
      run->runTo(std::min(trial.parts - 1, run->frame() + kFramesAtOnce), batch.base);
      co_await Breather{};
    }
    LevelRun::Playing playing;
    while (!playing.done) {
      run->playOnFor(playing, trial.input, trial.watchFrom, trial.lastFrame, trial.rejoin ? &*trial.rejoin : nullptr, kFramesAtOnce);
      co_await Breather{};
    }
    results.push_back(playing.result);
  }
  co_return results;
}

}  // namespace checker
