/*
 * Fills the caller's registry by handing it to each group's own registration function, the engine
 * layer first, then the game's groups and the level editor, and keeps nothing itself.
 */
#include "app/Registry.h"

#include "audio/AudioComponents.h"
#include "backend/BackendComponents.h"
#include "editor/EditorComponents.h"
#include "game/GameFlowComponents.h"
#include "level/LevelComponents.h"
#include "scenery/SceneryComponents.h"
#include "ui/MenuScreenComponents.h"
#include "ui/UiComponents.h"
#include "platform/PlatformComponents.h"
#include "player/PlayerComponents.h"
#include "progress/ProgressComponents.h"

namespace app {

// A new group of component types needs its header included above and its call added here before
// this function registers it.
void registerAllComponents(platform::ComponentRegistry& registry) {
  platform::registerPlatformComponents(registry);
  game::registerGameFlowComponents(registry);
  game::registerPlayerComponents(registry);
  game::registerAudioComponents(registry);
  game::registerLevelComponents(registry);
  game::registerSceneryComponents(registry);
  game::registerUiComponents(registry);
  game::registerBackendComponents(registry);
  game::registerMenuScreenComponents(registry);
  game::registerProgressComponents(registry);
  editor::registerEditorComponents(registry);
}

}  // namespace app
