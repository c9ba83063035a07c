#pragma once
#include <string>

#include "platform/Component.h"

namespace editor {

// The way into the level editor from the main menu (its Level Editor button calls Open): the level
// edited last in this run, or a new one, behind the screen transition.
class EditorDoor : public platform::Component {
 public:
  static void declare(platform::ComponentDecl<EditorDoor>& d);
  void Open();

  // The editor's screen behind the screen transition (at once where there is none).
  static void openEditor(platform::Engine& engine);
  // A level of the player's own played as a single level, with the tally and nothing kept, coming back to
  // `returnScene` when it is finished or left.
  static void playLevel(platform::Engine& engine, const std::string& name, const std::string& returnScene);
};

}  // namespace editor
