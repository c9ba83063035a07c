#include "app/TurnPhoneCard.h"

#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"

namespace app {

platform::GameObject& TurnPhoneCard::card() {
  if (platform::GameObject* existing = card_.get()) return *existing;
  // Made on first need and kept across scene loads, so a card is there whatever scene comes.
  platform::GameObject* made = engine_.spawn(platform::TemplateRef{engine_.content().templ(kTemplate)});
  engine_.dontDestroyOnLoad(*made);
  card_ = made->handle();
  return *made;
}

void TurnPhoneCard::update(bool portrait) {
  if (portrait == showing_) return;
  showing_ = portrait;
  platform::Clock& clock = engine_.clock();
  if (portrait) {
    scaleBefore_ = clock.timeScale();
    clock.setTimeScale(0);
    card().setActive(true);
  } else {
    card().setActive(false);
    clock.setTimeScale(scaleBefore_);
  }
}

}  // namespace app
