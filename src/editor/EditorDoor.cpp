/*
 * Loads the editor's scene or one of the player's levels, behind the screen transition where there
 * is one. Whatever the new scene depends on is set up before the load is asked for: a level in the
 * session, or the level's file, the run mode and the player's state.
 */
#include "editor/EditorDoor.h"

#include "editor/EditorSession.h"
#include "game/Player.h"
#include "game/RunMode.h"
#include "game/SceneTransition.h"
#include "platform/Engine.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"

namespace editor {

namespace {

// Runs `load` behind the screen transition, or at once in a scene that has none.
void behindTransition(platform::Engine& engine, const std::string& scene) {
  if (!game::SceneTransition::getInstance()) {
    engine.loadScene(scene);
    return;
  }
  game::SceneTransition::Out([&engine, scene] {
    // A failed load leaves the old scene in place, so the screen is opened again.
    if (!engine.loadScene(scene)) game::SceneTransition::In();
  });
}

}  // namespace

void EditorDoor::declare(platform::ComponentDecl<EditorDoor>& d) {
  d.describe("Opens the level editor (docs/editor.md) with the level edited last in this run, or a new one: bind a button to `Open`.");
  d.action("Open", &EditorDoor::Open);
}

void EditorDoor::Open() { openEditor(engine()); }

void EditorDoor::openEditor(platform::Engine& engine) {
  EditorSession& session = EditorSession::of(engine);
  if (!session.hasLevel()) session.openNew();
  behindTransition(engine, kEditorScene);
}

void EditorDoor::playLevel(platform::Engine& engine, const std::string& name, const std::string& returnScene) {
  const LevelFiles& files = EditorSession::of(engine).files();
  // Ties the name to the level's file first, because loadScene() is given only the name.
  engine.content().setSceneFile(name, files.fileFor(name));
  game::RunMode::start(game::RunMode::myLevel(returnScene));
  game::Player::Restart();
  game::Player::currentLvl = 0;
  behindTransition(engine, name);
}

}  // namespace editor
