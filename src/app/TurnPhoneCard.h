#pragma once
#include "platform/GameObject.h"
#include "platform/Handle.h"

namespace platform {
class Engine;
}

namespace app {

// In a window that stands upright (a phone held the wrong way, an upright desktop window) the game waits behind a card
// that asks to turn the phone: game time stops while the card shows, and comes back as it was when the
// window is turned back (or as a scene that started behind the card set it). The card (the TurnPhoneCard template) is in front of every other canvas and
// takes every tap, so nothing behind it is pressed or jumped.
class TurnPhoneCard {
 public:
  static constexpr const char* kTemplate = "TurnPhoneCard";

  explicit TurnPhoneCard(platform::Engine& engine) : engine_(engine) {}

  // Once a frame, before the frame runs. Throws ContentFailure when the template is broken.
  void update(bool portrait);
  bool showing() const { return showing_; }

 private:
  platform::GameObject& card();

  platform::Engine& engine_;
  platform::Handle<platform::GameObject> card_;
  bool showing_ = false;
  float scaleBefore_ = 1;
};

}  // namespace app
