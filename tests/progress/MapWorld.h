#pragma once
// The game's main menu, lobby and level map in a test world, with a small practice level of the game's
// own pieces as Level-2.
#include <optional>
#include <string>
#include <vector>

#include "game/LevelManager.h"
#include "platform/PreferenceStore.h"
#include "progress/GhostRunner.h"
#include "progress/LevelTile.h"
#include "support/LevelScene.h"
#include "ui/MenuWorld.h"

namespace progress_test {

class MapWorld : public menu_test::MenuWorld {
 public:
  MapWorld() {
    scene("LevelMap", menu_test::readGameFile("scenes/LevelMap.json"));
    testing_support::LevelScene level;
    level.grounds = {{16, 0, 32}, {48, 0, 32}, {80, 0, 32}};
    level.extraObjects = R"({"name": "HUD", "template": "HUD"},)";
    scene("Level-2", level.json());
  }
  void openMap() {
    load("LevelMap");
    frames(1);
  }
  game::LevelTile& tile(int level) { return component<game::LevelTile>("Level " + std::to_string(level)); }
  platform::GameObject& part(int level, const std::string& name) { return *object("Level " + std::to_string(level)).findChild(name); }
  bool partShown(int level, const std::string& name) { return part(level, name).activeInHierarchy(); }
  std::string partText(int level, const std::string& name) { return part(level, name).getComponent<platform::UIText>()->text(); }
  platform::PreferenceStore& prefs() { return engine->prefs(); }
  // Long enough for the screen transition to cover and the next scene to load.
  void transition() { frames(kTransitionFrames); }
  // From a click on an open tile to the end screen of its practice: the runner's place at the end of
  // every frame of the level, and the ghost's (or nothing where none is drawn).
  struct Practised {
    std::vector<platform::Vec3> runner;
    std::vector<std::optional<platform::Vec3>> ghost;
  };
  Practised practise(int level) {
    click("Level " + std::to_string(level));
    while (engine->sceneName() != "Level-" + std::to_string(level)) frames(1);
    Practised p;
    while (!game::LevelManager::getInstance()->isEndShown() && p.runner.size() < 2000) {
      frames(1);
      p.runner.push_back(find("Player")->position());
      auto ghosts = engine->findAllComponents<game::GhostRunner>();
      p.ghost.push_back(ghosts.empty() ? std::nullopt : ghosts.front()->shownAt());
    }
    frames(200);
    click("Main Button Face");
    transition();
    frames(1);
    return p;
  }
};

}  // namespace progress_test
