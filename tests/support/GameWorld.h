#pragma once
#include "app/Registry.h"
#include "game/ProcessState.h"
#include "support/TestWorld.h"

namespace testing_support {

// A TestWorld with every component type of the game and the game's process-wide state reset.
class GameWorld : public TestWorld {
 public:
  GameWorld() : TestWorld([](platform::ComponentRegistry& r) { app::registerAllComponents(r); }) {
    game::resetProcessState();
  }
  ~GameWorld() { game::resetProcessState(); }

  // Copies of the game's own templates, skeletons and sounds (not its scenes), so test scenes can place
  // the real player, ground pieces and markers.
  void useGameContent() const;
};

}  // namespace testing_support
