/*
 * Places one enemy at a spawn point, as a child of its object. The choice of template goes in two
 * steps, first the list and then the index, and both results are written back to the component's
 * fields. A second call would therefore place the same template again.
 */
#include "level/EnemySpawn.h"

#include <fmt/format.h>

#include "level/EnemyController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void EnemySpawn::declare(platform::ComponentDecl<EnemySpawn>& d) {
  d.describe(
      "A spawn point (tag its object \"EnemySpawn\"): the enemy manager places one enemy here as its child. With an "
      "index out of range (-1 by default) the template is drawn at random.");
  d.field("forcedEnemyOptions", &EnemySpawn::forcedEnemyOptions).doc("The spawn point's own templates; empty: the manager's list.");
  d.field("spawnIndicator", &EnemySpawn::spawnIndicator).doc("A marker shown while editing; switched off when the enemy is placed.");
  d.field("forcedIndex", &EnemySpawn::forcedIndex).doc("Index of the template to use; out of range: a random one (then it holds the index drawn).");
}

EnemyController* EnemySpawn::SpawnEnemy(const std::vector<platform::TemplateRef>& enemyOptions) {
  if (spawnIndicator) spawnIndicator->setEnabled(false);
  // The manager's list is copied into the field, so from here on it counts as the spawn point's
  // own and a later call ignores its argument.
  if (forcedEnemyOptions.empty()) forcedEnemyOptions = enemyOptions;
  const int count = static_cast<int>(forcedEnemyOptions.size());
  // Tested before the draw below, which needs at least one template to pick from.
  if (count == 0) {
    engine().log().error(fmt::format("Spawn point \"{}\" at x {:.2f}, y {:.2f} has no enemy templates to choose from: no enemy placed",
                                     gameObject().path(), gameObject().position().x, gameObject().position().y));
    return nullptr;
  }
  // With 3 templates, an index of 2 is kept, while -1 or 3 is replaced by a draw from 0 to 2.
  if (forcedIndex < 0 || forcedIndex >= count) forcedIndex = engine().random().rangeInt(0, count);
  platform::GameObject* enemy =
      engine().spawn(forcedEnemyOptions[static_cast<std::size_t>(forcedIndex)], gameObject().position(), &gameObject());
  // Also null when the spawned object has no EnemyController; the object stays in the level all
  // the same.
  return enemy ? enemy->getComponent<EnemyController>() : nullptr;
}

}  // namespace game
