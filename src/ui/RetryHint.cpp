/*
 * Keeps the retry prompt's help text in step with the moment "Jump" starts to work, by comparing
 * the game clock with the popup's time every frame.
 */
#include "ui/RetryHint.h"

#include "platform/Engine.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/UIText.h"
#include "ui/RetryPopup.h"

namespace game {

void RetryHint::declare(platform::ComponentDecl<RetryHint>& d) {
  d.describe(
      "The retry prompt's help line: `buttonOnly` while only the retry button retries, `anyPress` once a \"Jump\" "
      "press does too (after the RetryPopup's delay).");
  d.field("popup", &RetryHint::popup).required().doc("The retry prompt whose delay is followed.");
  d.field("hint", &RetryHint::hint).required().doc("The text that shows the help.");
  d.field("buttonOnly", &RetryHint::buttonOnly).doc("Shown while only the button retries.");
  d.field("anyPress", &RetryHint::anyPress).doc("Shown once a \"Jump\" press retries too.");
}

void RetryHint::update() {
  if (!popup || !hint) return;
  // The same moment as the prompt's own test: strictly after its delay.
  const bool jumpWorks = engine().clock().time() > popup->jumpWorksAfter() + 1e-9;
  // With a prompt shown at 10 s and a delay of 2 s, the text changes on the first frame past 12 s.
  hint->setText(jumpWorks ? anyPress : buttonOnly);
}

}  // namespace game
