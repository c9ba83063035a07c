#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/content/LoadContext.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

class EnemyController;

// A place where the level's enemy manager puts an enemy (tag the object "EnemySpawn").
class EnemySpawn : public platform::Component {
 public:
  std::vector<platform::TemplateRef> forcedEnemyOptions;
  platform::Handle<platform::SpriteRenderer> spawnIndicator;
  int forcedIndex = -1;

  static void declare(platform::ComponentDecl<EnemySpawn>& d);
  // Places one enemy from `enemyOptions` (unless this spawn point has its own list) and returns it;
  // null when there is no template to place.
  EnemyController* SpawnEnemy(const std::vector<platform::TemplateRef>& enemyOptions);
};

}  // namespace game
