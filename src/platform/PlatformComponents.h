#pragma once

namespace platform {
class ComponentRegistry;
// The engine layer's own components that scene files can name (animators, colliders, cameras, ...).
void registerPlatformComponents(ComponentRegistry& registry);
}  // namespace platform
