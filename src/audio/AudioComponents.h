#pragma once

namespace platform {
class ComponentRegistry;
}

namespace game {
// The audio components a scene file can name.
void registerAudioComponents(platform::ComponentRegistry& registry);
}  // namespace game
