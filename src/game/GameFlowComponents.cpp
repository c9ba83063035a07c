/*
 * Registers the game-flow components; the strings are the names scene files use, so changing one
 * breaks the scenes that mention it.
 */
#include "game/GameFlowComponents.h"

#include "game/GameSettings.h"
#include "game/LevelManager.h"
#include "game/SceneTransition.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void registerGameFlowComponents(platform::ComponentRegistry& registry) {
  registry.add<GameSettings>("GameSettings");
  registry.add<SceneTransition>("SceneTransition");
  registry.add<LevelManager>("LevelManager");
}

}  // namespace game
