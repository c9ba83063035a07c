#include "scenery/SceneryComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "scenery/DebugHelper.h"
#include "scenery/DeveloperAids.h"
#include "scenery/FpsCounter.h"
#include "scenery/MotionEffects.h"

namespace game {

void registerSceneryComponents(platform::ComponentRegistry& registry) {
  registry.add<MoveOverTime>("MoveOverTime");
  registry.add<Pulse>("Pulse");
  registry.add<Rotate>("Rotate");
  registry.add<DebugHelper>("DebugHelper");
  registry.add<SnapToGrid>("SnapToGrid");
  registry.add<TakeScreenShot>("TakeScreenShot");
  registry.add<TestContract>("TestContract");
  registry.add<FpsCounter>("FpsCounter");
}

}  // namespace game
