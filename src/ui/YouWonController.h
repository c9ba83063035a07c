#pragma once
#include "platform/Component.h"
#include "platform/ui/UIText.h"
#include "ui/UiText.h"

namespace game {

// The you-won screen the heads-up display puts up after the last level: the game's coin total and one
// button. In play-to-earn the button opens the prompt about collecting the coins; otherwise it goes
// on to the level's end screen.
class YouWonController : public platform::Component {
 public:
  platform::Handle<UiText> YouWonBtnText;
  platform::Handle<platform::UIText> totalCoinsText;
  platform::Handle<platform::GameObject> paymentPrompt;

  static void declare(platform::ComponentDecl<YouWonController>& d);

  void ClickYouWonBtn();
  // Takes the screen down and opens the end screen (the prompt's own button does this in play-to-earn).
  void Continue();

 protected:
  void start() override;
};

}  // namespace game
