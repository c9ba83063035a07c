#pragma once
#include <string>

namespace checker {

// What a proof of one level found, as the editor shows it: the level checker's report of the level
// with seed 1, or why it could not be checked.
struct ProofAnswer {
  enum class Outcome { Finished, NotFinished, Broken } outcome = Outcome::Broken;
  // Finished: the jump with the least leeway (its take-off x and its frames to spare each side, up to
  // 10), or none when no jump is needed.
  bool jumpNeeded = false;
  float tightestX = 0;
  int earlier = 0, later = 0;
  // Not finished: the furthest x any attempt reached, and how it ended there.
  float endX = 0;
  std::string endCause;
  // The coins of the run (as the HUD counts them) and of the whole level.
  int coins = 0, coinsInLevel = 0;
  // Broken: the messages of the problem that stopped the check.
  std::string problem;

  // The editor's line: "finishable, tightest jump 2 frames at x 20.00 (1 earlier, 0 later), coins
  // 30/50" or "cannot be finished: every attempt ends by x 24.15 (a fall), coins 0/50".
  std::string text() const;
};

}  // namespace checker
