#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {
// The backend components a scene file can name.
void registerBackendComponents(platform::ComponentRegistry& registry);
}  // namespace game
