#pragma once

namespace platform {
class ComponentRegistry;
}

namespace editor {
// The level editor's components: its screen, its view of the level and its palette.
void registerEditorComponents(platform::ComponentRegistry& registry);
}  // namespace editor
