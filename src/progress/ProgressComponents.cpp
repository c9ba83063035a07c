/*
 * Makes the components of the level map, practice and run marks known to a registry under fixed
 * names.
 */
#include "progress/ProgressComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "progress/AssistSettings.h"
#include "progress/GhostRunner.h"
#include "progress/LevelMap.h"
#include "progress/LevelTile.h"
#include "progress/PracticeRecorder.h"
#include "progress/RunModeMarks.h"

namespace game {

void registerProgressComponents(platform::ComponentRegistry& registry) {
  // Scene files refer to these strings, so changing one breaks the files that use it even if the
  // class stays the same.
  registry.add<AssistSettings>("AssistSettings");
  registry.add<GhostRunner>("GhostRunner");
  registry.add<LevelMap>("LevelMap");
  registry.add<LevelTile>("LevelTile");
  registry.add<PracticeRecorder>("PracticeRecorder");
  registry.add<RunModeMarks>("RunModeMarks");
}

}  // namespace game
