#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {
// The components of the level map, practice and the marks of a run a scene file can name.
void registerProgressComponents(platform::ComponentRegistry& registry);
}  // namespace game
