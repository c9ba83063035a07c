#pragma once
#include <string>

namespace platform {
class ComponentRegistry;
// The reference of every component a scene file can use, as Markdown: its fields, what each takes,
// its default and what it means. docs/components.md is this text; a test keeps the two equal.
std::string componentReferenceMarkdown(const ComponentRegistry& registry);
}  // namespace platform
