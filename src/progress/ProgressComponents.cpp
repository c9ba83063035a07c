#include "progress/ProgressComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "progress/AssistSettings.h"
#include "progress/LevelMap.h"
#include "progress/LevelTile.h"
#include "progress/RunModeMarks.h"

namespace game {

void registerProgressComponents(platform::ComponentRegistry& registry) {
  registry.add<AssistSettings>("AssistSettings");
  registry.add<LevelMap>("LevelMap");
  registry.add<LevelTile>("LevelTile");
  registry.add<RunModeMarks>("RunModeMarks");
}

}  // namespace game
