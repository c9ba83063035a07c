#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/UIText.h"

namespace game {

// Says where a level is as it starts: a short card with the level's number and its world's name, or,
// on a world's first level, the world's title card. It shows for `showSeconds` of game time (a pause
// holds it) and never stops the runner.
class LevelCard : public platform::Component {
 public:
  platform::Handle<platform::GameObject> levelCard;
  platform::Handle<platform::UIText> levelText;
  platform::Handle<platform::UIText> worldText;
  platform::Handle<platform::GameObject> worldCard;
  platform::Handle<platform::UIText> worldNumberText;
  platform::Handle<platform::UIText> worldTitleText;
  platform::Handle<platform::UIText> worldLevelsText;
  float showSeconds = 2.5f;

  static void declare(platform::ComponentDecl<LevelCard>& d);

  // The level a scene plays: the game's current level, or for a scene started on its own the number
  // in its name ("Level-2b" is level 2); 0 when there is none.
  static int levelOf(int currentLvl, const std::string& sceneName);
  bool showing() const { return left_ > 0; }

 protected:
  void start() override;
  void update() override;

 private:
  void hide();
  float left_ = 0;
};

}  // namespace game
