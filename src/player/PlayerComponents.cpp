#include "player/PlayerComponents.h"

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
}

}  // namespace game
