#include "ui/RetryPopup.h"

#include "platform/Engine.h"
#include "platform/content/ComponentRegistry.h"
#include "ui/UIController.h"

namespace game {

void RetryPopup::declare(platform::ComponentDecl<RetryPopup>& d) {
  d.describe("On the retry prompt: a \"Jump\" press more than `delayTillSpaceClick` seconds after the prompt shows retries.");
  d.field("delayTillSpaceClick", &RetryPopup::delayTillSpaceClick).doc("Seconds of game time before \"Jump\" counts.");
  d.state("allowedToSpace", &RetryPopup::allowedToSpace);
}

void RetryPopup::onEnable() { allowedToSpace = engine().clock().time() + delayTillSpaceClick; }

void RetryPopup::update() {
  // Only a press that begins during a frame counts, and only strictly after the delay.
  if (engine().input().getButtonDown("Jump") && engine().clock().time() > allowedToSpace + 1e-9)
    if (UIController* hud = UIController::getInstance()) hud->ClickRetry();
}

}  // namespace game
