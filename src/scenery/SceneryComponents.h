#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {
// The scenery, motion-effect and developer-aid components a scene file can name.
void registerSceneryComponents(platform::ComponentRegistry& registry);
}  // namespace game
