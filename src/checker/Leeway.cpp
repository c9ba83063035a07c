#include "checker/Leeway.h"

#include <algorithm>

namespace checker {

namespace {

// The finish comes at the same frame whatever the jumps: the runner's speed never changes.
constexpr int kFinishSlack = 60;

struct Shift {
  std::size_t jump;
  int frames;  // negative: earlier
};

// A shift must keep the jump between its neighbours and in the level.
bool fits(const JumpPlan& plan, std::size_t j, int frames) {
  const Jump moved{plan[j].press + frames, plan[j].release + frames};
  if (moved.press < 1) return false;
  if (j > 0 && moved.press <= plan[j - 1].release) return false;
  if (j + 1 < plan.size() && moved.release >= plan[j + 1].press) return false;
  return true;
}

}  // namespace

std::string Leeway::sideText(int frames) { return frames >= kMostLeeway ? std::to_string(frames) + "+" : std::to_string(frames); }

Job<std::vector<Leeway>> measureLeeway(LevelRun& fresh, const JumpPlan& plan, int finishFrame,
                                       const std::vector<LevelRun::Checkpoint>& beforePress, const Trials& trials) {
  std::vector<Shift> shifts;
  for (std::size_t j = 0; j < plan.size(); ++j)
    for (int frames = -Leeway::kMostLeeway; frames <= Leeway::kMostLeeway; ++frames)
      if (frames != 0 && fits(plan, j, frames)) shifts.push_back({j, frames});

  TrialBatch batch;
  batch.base = scriptFor(plan);
  for (const Shift& shift : shifts) {
    JumpPlan moved = plan;
    moved[shift.jump].press += shift.frames;
    moved[shift.jump].release += shift.frames;
    // The attempt parts from the plan at the moved press or at the planned one, whichever comes first.
    const int parts = plan[shift.jump].press + std::min(shift.frames, 0);
    std::optional<LevelRun::Checkpoint> rejoin;
    if (shift.jump + 1 < plan.size()) rejoin = beforePress[shift.jump + 1];
    batch.trials.push_back({parts, scriptFor(moved), 1, finishFrame + kFinishSlack, std::move(rejoin)});
  }
  const auto results = co_await trials.play(fresh, batch);

  // Counted outwards from the planned press; the first failure on a side ends that side.
  std::vector<Leeway> leeway(plan.size());
  std::vector<std::vector<bool>> finished(plan.size(), std::vector<bool>(2 * Leeway::kMostLeeway + 1, false));
  for (std::size_t i = 0; i < shifts.size(); ++i)
    finished[shifts[i].jump][static_cast<std::size_t>(shifts[i].frames + Leeway::kMostLeeway)] =
        results[i].kind == TrialResult::Finished || results[i].kind == TrialResult::Rejoined;
  for (std::size_t j = 0; j < plan.size(); ++j) {
    auto side = [&](int direction) {
      int n = 0;
      while (n < Leeway::kMostLeeway && finished[j][static_cast<std::size_t>((n + 1) * direction + Leeway::kMostLeeway)]) ++n;
      return n;
    };
    leeway[j] = {side(-1), side(1)};
  }
  co_return leeway;
}

}  // namespace checker
