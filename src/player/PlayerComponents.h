#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {
// The player character's components a scene file can name.
void registerPlayerComponents(platform::ComponentRegistry& registry);
}  // namespace game
