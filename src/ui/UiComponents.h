#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {
// The user-interface components of the game a scene file can name.
void registerUiComponents(platform::ComponentRegistry& registry);
}  // namespace game
