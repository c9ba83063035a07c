#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace game {

// The settings window's entries beside the volume: the assist speed (100 %, 85 %, 70 %, one button
// each, the chosen one lit) and whether practice shows the level's best run as a ghost.
class AssistSettings : public platform::Component {
 public:
  platform::Handle<platform::UIImage> speed100;
  platform::Handle<platform::UIImage> speed85;
  platform::Handle<platform::UIImage> speed70;
  platform::Handle<platform::UIText> ghostLabel;
  platform::Color chosenColor{1.0f, 0.54f, 0.24f, 1};
  platform::Color otherColor{0.18f, 0.43f, 0.71f, 1};

  static void declare(platform::ComponentDecl<AssistSettings>& d);

  void SetAssist(int percent);
  void ToggleGhost();

 protected:
  void onEnable() override { Show(); }

 private:
  void Show();
};

}  // namespace game
