#pragma once
#include <string>
#include <vector>

#include "checker/Job.h"
#include "checker/Trials.h"
#include "checker/JumpPlan.h"
#include "checker/LevelRun.h"

namespace checker {

// How many frames earlier and later a jump's press (with its release moved along) could come while
// the rest of the attempt stays as it is and still reaches the end. Counted up to kMostLeeway.
struct Leeway {
  static constexpr int kMostLeeway = 10;
  int earlier = 0;
  int later = 0;
  int total() const { return earlier + later; }
  // One side as reports show it: the frames, or "10+" at the most.
  static std::string sideText(int frames);
};

// The leeway of every jump of a finishing plan, from `fresh`, a run of the level before its first
// frame. `beforePress[j]` is the planned attempt's state at the end of the frame before jump j's press:
// an attempt with an earlier jump moved that comes back to that state goes on as planned, so it need
// not be played to the end.
Job<std::vector<Leeway>> measureLeeway(LevelRun& fresh, const JumpPlan& plan, int finishFrame,
                                       const std::vector<LevelRun::Checkpoint>& beforePress, const Trials& trials);

}  // namespace checker
