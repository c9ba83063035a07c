/*
 * Adds the editor's components to the registry, each under its own class name as text, so content
 * that names a component this way gets the matching class.
 */
#include "editor/EditorComponents.h"

#include "editor/EditorController.h"
#include "editor/EditorDoor.h"
#include "editor/MyLevelsList.h"
#include "editor/EditorPalette.h"
#include "editor/EditorView.h"
#include "platform/content/ComponentRegistry.h"

namespace editor {

void registerEditorComponents(platform::ComponentRegistry& registry) {
  registry.add<EditorController>("EditorController");
  registry.add<EditorView>("EditorView");
  registry.add<EditorPalette>("EditorPalette");
  registry.add<EditorDoor>("EditorDoor");
  registry.add<MyLevelsList>("MyLevelsList");
}

}  // namespace editor
