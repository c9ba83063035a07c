#pragma once
#include "platform/Component.h"
#include "platform/content/LoadContext.h"

namespace game {

// Lays coins out at random over a level (one per unit of x, at a random height from 1 to 4), reports
// how many coins the level has, and brings every coin back on a retry.
class CollectableManager : public platform::Component {
 public:
  platform::TemplateRef coinPrefab;
  int levelSize = 100;
  bool randomPlace = false;

  static void declare(platform::ComponentDecl<CollectableManager>& d);
  static void ResetCoins();

 protected:
  void start() override;
};

}  // namespace game
