#pragma once
#include "platform/Component.h"

namespace game {

// On the retry prompt: a moment after the prompt is shown, the "Jump" button works as its retry button.
class RetryPopup : public platform::Component {
 public:
  float delayTillSpaceClick = 2;

  static void declare(platform::ComponentDecl<RetryPopup>& d);
  double jumpWorksAfter() const { return allowedToSpace; }

 protected:
  void onEnable() override;
  void update() override;

 private:
  double allowedToSpace = 0;
};

}  // namespace game
