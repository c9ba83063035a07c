#pragma once

namespace platform {
class ComponentRegistry;
}

namespace app {
// Every component type scene files can name: the engine layer's and the game's.
void registerAllComponents(platform::ComponentRegistry& registry);
}  // namespace app
