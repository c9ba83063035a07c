#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace platform {
class UIText;
}

namespace game {

class RetryPopup;

// The retry prompt's line of help, which says what works when: at first only the retry button, and
// from the moment the prompt lets "Jump" retry, a tap or a key too.
class RetryHint : public platform::Component {
 public:
  platform::Handle<RetryPopup> popup;
  platform::Handle<platform::UIText> hint;
  std::string buttonOnly = "Tap the button\nto try again";
  std::string anyPress = "Tap the button\nor press Space";

  static void declare(platform::ComponentDecl<RetryHint>& d);

 protected:
  void update() override;
};

}  // namespace game
