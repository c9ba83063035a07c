/*
 * Keeps the waiting enemies sorted by falling wake x, so the check before each frame's ticks looks
 * only at the back of the list. An enemy enters from its own update through `wait`, and leaves
 * when the runner nears, or through `resume` when it wakes, dies or is reset.
 */
#include "level/WakeSchedule.h"

#include <algorithm>

#include "game/LevelManager.h"
#include "level/EnemyController.h"
#include "platform/GameObject.h"

namespace game {

WakeSchedule& WakeSchedule::of(platform::Engine& engine) { return engine.extension<WakeSchedule>(); }

void WakeSchedule::wait(EnemyController& enemy, float wakeX) {
  // Enemies of scenes that are gone are dropped here: an enemy waits once a level, so this is rare.
  std::erase_if(waiting_, [](const Waiting& w) { return !w.enemy; });
  if (waiting_.capacity() == 0) waiting_.reserve(512);
  // Finds the first entry with a smaller wake x: adding 30 to 50, 30, 10 puts it just before the
  // 10.
  const auto at = std::upper_bound(waiting_.begin(), waiting_.end(), wakeX,
                                   [](float x, const Waiting& w) { return x > w.wakeX; });
  waiting_.insert(at, {wakeX, platform::Handle<EnemyController>(&enemy, enemy.lifeToken())});
  enemy.setWaitingOnSchedule(true);
}

void WakeSchedule::resume(EnemyController& enemy) {
  if (!enemy.waitingOnSchedule()) return;
  const auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.enemy == &enemy; });
  if (it != waiting_.end()) waiting_.erase(it);
  enemy.setWaitingOnSchedule(false);
}

void WakeSchedule::resumeAll() {
  for (const Waiting& w : waiting_) putBack(w);
  waiting_.clear();
}

void WakeSchedule::putBack(const Waiting& w) {
  if (EnemyController* e = w.enemy.get()) e->setWaitingOnSchedule(false);
}

void WakeSchedule::beforeUpdates() {
  if (waiting_.empty() || !LevelManager::playerTransform) return;
  const float playerX = LevelManager::playerTransform->position().x;
  // With the runner at x = 20, an entry at 21 is put back and one at 21.5 stays; all entries
  // before it are at least as far, so the loop can stop.
  while (!waiting_.empty() && !mayWait(waiting_.back().wakeX, playerX)) {
    putBack(waiting_.back());
    waiting_.pop_back();
  }
}

}  // namespace game
