#pragma once

namespace platform {
class Engine;
}

namespace game {

// What the runner's retry and its developer keys ask of the level's contents (the enemies and the
// coins), which stand above the runner in src/level/, enemies being characters like it: registering the
// level's components puts the level's operations here (registerLevelComponents), so the runner does not
// name them. Until then each call does nothing, as in a scene without enemies or coins. The calls are
// wiring, the same for the whole process, so no reset lists them.
struct LevelContentCalls {
  void (*resetEnemiesAndCoins)() = [] {};
  void (*wakeEveryEnemy)(platform::Engine& engine) = [](platform::Engine&) {};
};
inline LevelContentCalls levelContents;

}  // namespace game
