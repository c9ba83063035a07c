#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {
// The enemies, spawn points, coins and zones a scene file can name.
void registerLevelComponents(platform::ComponentRegistry& registry);
}  // namespace game
