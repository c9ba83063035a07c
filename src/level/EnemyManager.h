#pragma once
#include <vector>

#include "game/ClassSingleton.h"
#include "platform/content/LoadContext.h"

namespace game {

// Puts one enemy at every spawn point of the level at its first frame — from the spawn point's own list,
// or from one of its two lists by whether the spawn point stands on the ground (y exactly 1) — and resets
// every enemy of the level on a retry.
class EnemyManager : public ClassSingleton<EnemyManager> {
 public:
  std::vector<platform::Handle<platform::GameObject>> enemies;
  std::vector<platform::Handle<platform::GameObject>> enemySpawns;
  std::vector<platform::TemplateRef> enemyOptions;
  std::vector<platform::TemplateRef> groundEnemies;

  static void declare(platform::ComponentDecl<EnemyManager>& d);
  void SpawnEnemies();
  void ResetEnemies();

 protected:
  void start() override { SpawnEnemies(); }
};

}  // namespace game
