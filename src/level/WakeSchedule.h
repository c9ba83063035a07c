#pragma once
#include <vector>

#include "platform/Engine.h"
#include "platform/Handle.h"

namespace game {

class EnemyController;

// The enemies waiting ahead of the runner, by the x at which each wakes. A waiting enemy's frame
// tick does nothing but ask whether the runner has reached that x, and a long level has hundreds of
// them, so each leaves the frame ticks instead and this puts it back in time to ask for itself.
//
// The runner moves on in the physics steps, which have all run when this looks (before the frame
// ticks), and nothing moves it forward in a frame tick but the developer's jump to the end, which
// tells this itself. An enemy is put back once the runner is within `kMargin` of its x, a little
// early, so that the test that wakes it is always its own, in its own place among the frame ticks.
class WakeSchedule : public platform::EngineSystem {
 public:
  static constexpr float kMargin = 1;

  static WakeSchedule& of(platform::Engine& engine);

  // Whether an enemy that wakes at `wakeX` may wait here, with the runner at `playerX`: it may not
  // once it is within the margin, or it would be put back at once.
  static bool mayWait(float wakeX, float playerX) { return wakeX > playerX + kMargin; }
  // Leaves the enemy out of the frame ticks until the runner nears `wakeX`.
  void wait(EnemyController& enemy, float wakeX);
  // Puts the enemy back in the frame ticks now, if it waits here.
  void resume(EnemyController& enemy);
  // Puts back every waiting enemy (the runner was moved forward within a frame tick).
  void resumeAll();

  void beforeUpdates() override;

 private:
  struct Waiting {
    float wakeX;
    platform::Handle<EnemyController> enemy;
  };
  static void putBack(const Waiting& w);
  std::vector<Waiting> waiting_;  // the furthest first, so the next to wake is at the back
};

}  // namespace game
