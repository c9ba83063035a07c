#pragma once
#include "platform/Handle.h"
#include "platform/Math.h"

namespace platform {
class GameObject;
}

namespace game {

class PlayerMovement;

// What the game in progress and the level driver do to the runner, whose components stand above them
// (src/player/): registering the runner's components puts their operations here
// (registerPlayerComponents), so the game holds the runner (`LevelManager::playerCont`) without naming
// its parts. Until then the runner is never found and the other calls are not reached. The calls are
// wiring, the same for the whole process, so no reset lists them.
struct RunnerCalls {
  // The runner component of the player object, or none.
  platform::Handle<PlayerMovement> (*find)(platform::GameObject& player) = [](platform::GameObject&) {
    return platform::Handle<PlayerMovement>();
  };
  void (*die)(PlayerMovement& runner, platform::Vec3 enemyPos) = [](PlayerMovement&, platform::Vec3) {};
  // The runner stops running where it is (the end shown, the stop point passed).
  void (*stop)(PlayerMovement& runner) = [](PlayerMovement&) {};
  void (*retry)(PlayerMovement& runner) = [](PlayerMovement&) {};
};
inline RunnerCalls runner;

}  // namespace game
