/*
 * Ties the type names a scene file uses to the level's component classes, and fills two hooks in
 * `levelContents` through which a retry and a forward jump reach the enemies and coins.
 */
#include "level/LevelComponents.h"

#include "level/CoinPickup.h"
#include "level/CollectableManager.h"
#include "level/EnemyController.h"
#include "level/EnemyManager.h"
#include "level/EnemySpawn.h"
#include "level/EnemyTriggers.h"
#include "level/WakeSchedule.h"
#include "level/ZoneTriggers.h"
#include "platform/content/ComponentRegistry.h"
#include "player/LevelContents.h"

namespace game {

void registerLevelComponents(platform::ComponentRegistry& registry) {
  registry.add<EnemyController>("EnemyController");
  registry.add<HurtPlayerTrigger>("HurtPlayerTrigger");
  registry.add<HurtEnemyTrigger>("HurtEnemyTrigger");
  registry.add<EnemyManager>("EnemyManager");
  registry.add<EnemySpawn>("EnemySpawn");
  registry.add<PickupController>("PickupController");
  registry.add<CoinPickup>("CoinPickup");
  registry.add<PickupTrigger>("PickupTrigger");
  registry.add<CollectableManager>("CollectableManager");
  registry.add<AnimationTrigger>("AnimationTrigger");
  registry.add<SplashTrigger>("SplashTrigger");
  // A level without an enemy manager gives null here; the coins still come back, since their reset
  // is static and stands outside the test.
  levelContents.resetEnemiesAndCoins = [] {
    if (EnemyManager* enemies = EnemyManager::getInstance()) enemies->ResetEnemies();
    CollectableManager::ResetCoins();
  };
  // The schedule otherwise looks only before the frame ticks, too early for a runner moved within
  // one.
  levelContents.wakeEveryEnemy = [](platform::Engine& engine) { WakeSchedule::of(engine).resumeAll(); };
}

}  // namespace game
