#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {
// The components of the main menu, the lobby and the you-won screen a scene file can name.
void registerMenuScreenComponents(platform::ComponentRegistry& registry);
}  // namespace game
