/*
 * Spawns dots from one template under the helper's own object, either as a grid at the first frame
 * or singly through a static call that finds the scene's instance.
 */
#include "scenery/DebugHelper.h"

#include "platform/content/ComponentRegistry.h"

namespace game {

void DebugHelper::declare(platform::ComponentDecl<DebugHelper>& d) {
  d.describe("Debug markers: `SpawnDotAt` puts a dot at a point (enemies with `debug` mark their target); `logGrid` lays out a 50 x 50 grid of dots.");
  d.field("logGrid", &DebugHelper::logGrid).doc("Lay out the dot grid at the first frame.");
  d.field("debugDot0", &DebugHelper::debugDot0).doc("The dot template.");
}

void DebugHelper::start() {
  if (logGrid) LogGrid();
}

void DebugHelper::LogGrid() {
  for (int i = 0; i < 50; ++i)
    for (int j = 0; j < 50; ++j)
      engine().spawn(debugDot0, {static_cast<float>(i), static_cast<float>(j), 0}, &gameObject());
}

void DebugHelper::SpawnDotAt(platform::Vec3 pos) {
  DebugHelper* self = getInstance();
  if (!self) {
    // There is no instance to ask for its engine here, so the current one is looked up; without an
    // engine the call ends silently.
    if (auto* engine = platform::Engine::currentOrNull())
      engine->log().error("A debug dot was asked for, but the scene has no DebugHelper");
    return;
  }
  if (platform::GameObject* dot = self->engine().spawn(self->debugDot0, &self->gameObject())) dot->setPosition(pos);
}

}  // namespace game
