#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {
// The game-flow components a scene file can name.
void registerGameFlowComponents(platform::ComponentRegistry& registry);
}  // namespace game
