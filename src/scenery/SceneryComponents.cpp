/*
 * Binds each scenery component class to the name under which scene files refer to it.
 */
#include "scenery/SceneryComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "scenery/BGLayerController.h"
#include "scenery/BGLayerPiece.h"
#include "scenery/DebugHelper.h"
#include "scenery/DeveloperAids.h"
#include "scenery/EndAnimation.h"
#include "scenery/FpsCounter.h"
#include "scenery/MotionEffects.h"
#include "scenery/Parallax.h"
#include "scenery/RocketFlight.h"
#include "scenery/WorldName.h"

namespace game {

void registerSceneryComponents(platform::ComponentRegistry& registry) {
  // The string, not the C++ class name, is what files are matched against, so a class can be
  // renamed freely while its string stays. A new component needs its header included above and its
  // own line here, or no file can name it.
  registry.add<MoveOverTime>("MoveOverTime");
  registry.add<Pulse>("Pulse");
  registry.add<Rotate>("Rotate");
  registry.add<BGLayerController>("BGLayerController");
  registry.add<BGLayerPiece>("BGLayerPiece");
  registry.add<Parallax>("Parallax");
  registry.add<EndAnimation>("EndAnimation");
  registry.add<RocketFlight>("RocketFlight");
  registry.add<DebugHelper>("DebugHelper");
  registry.add<SnapToGrid>("SnapToGrid");
  registry.add<TakeScreenShot>("TakeScreenShot");
  registry.add<TestContract>("TestContract");
  registry.add<FpsCounter>("FpsCounter");
  registry.add<WorldName>("WorldName");
}

}  // namespace game
