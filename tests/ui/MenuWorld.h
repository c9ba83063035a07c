#pragma once
// The game's own main menu in a test world, with small stand-in levels to start.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "game/Player.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "support/GameWorld.h"
#include "ui/Lobby.h"
#include "ui/UiText.h"

namespace menu_test {

inline std::string readGameFile(const std::string& relative) {
  std::ifstream in(std::filesystem::path(LEAPWAY_CONTENT_DIR) / relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class MenuWorld : public testing_support::GameWorld {
 public:
  static constexpr int kTransitionFrames = 73;  // 1.2 s of the screen transition, and the frame that loads

  MenuWorld() {
    useGameContent();
    scene("MainMenu", readGameFile("scenes/MainMenu.json"));
    for (const char* level : {"Level-1", "Level-3"})
      scene(level, R"({"format": 1, "objects": [{"name": "Systems", "template": "Systems"}]})");
  }

  // Loads the main menu and runs its first frame.
  void openMenu() {
    load("MainMenu");
    frames(1);
  }
  // The menu with its lobby open, after the lobby's first frame.
  game::Lobby& openLobby() {
    openMenu();
    click("PlayButton");
    frames(1);
    return *game::Lobby::getInstance();
  }

  // Any object by name, active or not.
  platform::GameObject& object(const std::string& name) const {
    for (auto& candidate : engine->objects())
      if (candidate->name() == name && !candidate->isCondemned()) return *candidate;
    throw std::runtime_error("no object \"" + name + "\"");
  }
  template <class T>
  T& component(const std::string& name) const {
    if (T* c = object(name).getComponent<T>()) return *c;
    throw std::runtime_error("no such component on \"" + name + "\"");
  }
  bool shown(const std::string& name) const { return object(name).activeInHierarchy(); }
  std::string text(const std::string& name) const { return component<platform::UIText>(name).text(); }
  std::string label(const std::string& name) const { return component<game::UiText>(name).text(); }
  // A click on a button as the pointer gives it (nothing happens while it is not interactable).
  void click(const std::string& button) { component<platform::UIButton>(button).click(); }
  bool interactable(const std::string& button) const { return component<platform::UIButton>(button).interactable; }
};

}  // namespace menu_test
