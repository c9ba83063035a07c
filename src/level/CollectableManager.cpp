#include "level/CollectableManager.h"

#include <fmt/format.h>

#include "level/CoinPickup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void CollectableManager::declare(platform::ComponentDecl<CollectableManager>& d) {
  d.describe(
      "With `randomPlace`, lays out a coin at every whole x from 1 to `levelSize` - 1, at a random height from 1 to 4, "
      "as children of its object. Logs how many coins the level has; brings every coin back on a retry.");
  d.field("coinPrefab", &CollectableManager::coinPrefab).doc("The coin template laid out.");
  // Any whole number: 1 or less lays out nothing; a huge one meets the engine's limit on what one frame
  // may spawn, which ends the layout there and says so.
  d.field("levelSize", &CollectableManager::levelSize).doc("Coins cover x = 1 to levelSize - 1 (none at 1 or less).");
  d.field("randomPlace", &CollectableManager::randomPlace).doc("Lay coins out at random at the first frame.");
}

void CollectableManager::start() {
  if (randomPlace)
    for (int x = 1; x < levelSize; ++x) {
      const int y = engine().random().rangeInt(1, 5);
      engine().spawn(coinPrefab, {static_cast<float>(x), static_cast<float>(y), 0}, &gameObject());
      if (engine().spawningStopped()) break;  // said in the log; the rest would not be made either
    }
  engine().log().info(fmt::format("Currently {}Coins", engine().findAllWithTag("Coin").size()));
}

// Static, so it goes through the current engine instead of a manager's own; tagged objects without
// a CoinPickup are skipped.
void CollectableManager::ResetCoins() {
  for (auto* coin : platform::Engine::current().findAllWithTag("Coin"))
    if (auto* pickup = coin->getComponent<CoinPickup>()) pickup->Reset();
}

}  // namespace game
