#include "app/TurnPhoneCard.h"

#include <stdexcept>

#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"

namespace app {

platform::GameObject& TurnPhoneCard::card() {
  if (platform::GameObject* existing = card_.get()) return *existing;
  // Made on first need and kept across scene loads, so a card is there whatever scene comes.
  platform::GameObject* made = engine_.spawn(platform::TemplateRef{engine_.content().templ(kTemplate)});
  if (!made) throw std::runtime_error("The turn-the-phone card could not be made in this frame (see the log)");
  engine_.dontDestroyOnLoad(*made);
  card_ = made->handle();
  return *made;
}

void TurnPhoneCard::update(bool portrait) {
  platform::Clock& clock = engine_.clock();
  if (portrait) {
    if (!showing_) {
      card().setActive(true);
      scaleBefore_ = clock.timeScale();
    }
    showing_ = true;
    // A scene that starts behind the card may set its own time scale: that is the one to come back to.
    if (clock.timeScale() != 0) {
      scaleBefore_ = clock.timeScale();
      clock.setTimeScale(0);
    }
  } else if (showing_) {
    showing_ = false;
    card().setActive(false);
    clock.setTimeScale(scaleBefore_);
  }
}

}  // namespace app
