/*
 * Fills the level's spawn points with enemies at the first frame and resets the enemies on a
 * retry. Spawning has to come before resetting, because the reset walks the `enemies` list that
 * SpawnEnemies gathers as its last step. Both lists hold handles, which are tested before use
 * since an object may be gone by then.
 */
#include "level/EnemyManager.h"

#include <fmt/format.h>

#include "level/EnemyController.h"
#include "level/EnemySpawn.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void EnemyManager::declare(platform::ComponentDecl<EnemyManager>& d) {
  d.describe(
      "Puts an enemy at every active object tagged \"EnemySpawn\" at the level's first frame: from the spawn point's "
      "own list, else from `groundEnemies` when the spawn point's world y is exactly 1, else from `enemyOptions`. A "
      "retry resets every enemy (objects tagged \"Enemy\").");
  d.field("enemyOptions", &EnemyManager::enemyOptions).doc("Enemy templates for spawn points off the ground.");
  d.field("groundEnemies", &EnemyManager::groundEnemies).doc("Enemy templates for spawn points at y = 1.");
  d.state("enemies", &EnemyManager::enemies);
  d.state("enemySpawns", &EnemyManager::enemySpawns);
}

void EnemyManager::SpawnEnemies() {
  enemySpawns.clear();
  for (auto* o : engine().findAllWithTag("EnemySpawn")) enemySpawns.push_back(o->handle());
  for (auto& spawnObject : enemySpawns) {
    if (!spawnObject) continue;
    auto* spawn = spawnObject->getComponent<EnemySpawn>();
    if (!spawn) {
      engine().log().error(fmt::format("Spawn point \"{}\" has no EnemySpawn component: no enemy placed", spawnObject->path()));
      continue;
    }
    // The comparison is exact: a spawn point at y = 1.01 draws from `enemyOptions`. The list
    // passed here only counts if the spawn point has none of its own.
    spawn->SpawnEnemy(spawnObject->position().y == 1.0f ? groundEnemies : enemyOptions);
  }
  // Gathered by tag and not from what SpawnEnemy returns, so a tagged enemy placed directly in the
  // scene is reset too.
  enemies.clear();
  for (auto* o : engine().findAllWithTag("Enemy")) enemies.push_back(o->handle());
}

// Objects tagged "Enemy" that carry no EnemyController are passed over.
void EnemyManager::ResetEnemies() {
  for (auto& enemy : enemies)
    if (enemy)
      if (auto* controller = enemy->getComponent<EnemyController>()) controller->Reset();
}

}  // namespace game
