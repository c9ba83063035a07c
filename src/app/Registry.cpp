#include "app/Registry.h"

#include "game/GameFlowComponents.h"
#include "platform/PlatformComponents.h"

namespace app {

void registerAllComponents(platform::ComponentRegistry& registry) {
  platform::registerPlatformComponents(registry);
  game::registerGameFlowComponents(registry);
}

}  // namespace app
