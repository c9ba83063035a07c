/*
 * Registers the player's component classes under the names content uses and fills the shared
 * `runner` calls. Those calls lead to PlayerMovement, which passes on to its controller what
 * concerns motion.
 */
#include "player/PlayerComponents.h"

#include "game/Runner.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "player/PlayerCharacterController.h"
#include "player/PlayerFX.h"
#include "player/PlayerMovement.h"
#include "player/PlayerShadowController.h"
#include "player/PlayerSounds.h"

namespace game {

void registerPlayerComponents(platform::ComponentRegistry& registry) {
  registry.add<CharacterController2D>("CharacterController2D");
  registry.add<PlayerCharacterController>("PlayerCharacterController");
  registry.add<PlayerMovement>("PlayerMovement");
  registry.add<PlayerShadowController>("PlayerShadowController");
  registry.add<PlayerFX>("PlayerFX");
  registry.add<PlayerSounds>("PlayerSounds");
  runner.find = [](platform::GameObject& player) { return player.getComponentHandle<PlayerMovement>(); };
  runner.die = [](PlayerMovement& movement, platform::Vec3 enemyPos) { movement.Die(enemyPos); };
  runner.stop = [](PlayerMovement& movement) {
    // Stopping leaves the component running, but Move then yields zero velocity for a living
    // player. PlayerMovement::Reset sets the flag again, so a retry undoes the stop.
    if (movement.controller) movement.controller->shouldMove = false;
  };
  runner.retry = [](PlayerMovement& movement) { movement.Reset(); };
}

}  // namespace game
