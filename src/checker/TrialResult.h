#pragma once

namespace checker {

// What one trial reports: how the attempt went from the moment it was branched off.
struct TrialResult {
  // Rejoined: it reached a given frame in the very state a planned attempt has there, so it goes on
  // as that attempt does.
  enum Kind : int { Died, Finished, Survived, Rejoined, Failed };
  Kind kind = Failed;
  int endFrame = 0;     // the frame it died, finished, or reached the end of its trial
  float x = 0;          // the runner's x then
  int coins = 0;        // the attempt's coins then
  int landedFrame = 0;  // the first frame it stood again after leaving the ground, 0 if it never did
  int lastGroundFrame = 0;  // the last frame it stood on the ground alive: how far it really got
  bool fell = false;    // for Died: below the level rather than hit
  // The first coin the runner went past without taking it (ahead of where the trial started and of
  // LevelRun::passCoinsUpTo), and the frame it went past: missedCoinFrame 0 when none was.
  float missedCoinX = 0;
  int missedCoinFrame = 0;
  char cause[64] = {};  // for Died: how, as LevelRun::deathCause says it
};

}  // namespace checker
