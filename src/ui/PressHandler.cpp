/*
 * Forwards a pointer press to the bound calls, running them synchronously and in list order from a
 * copy, so edits to the list take effect at the next press.
 */
#include "ui/PressHandler.h"

#include "platform/content/ComponentRegistry.h"

namespace game {

void PressHandler::declare(platform::ComponentDecl<PressHandler>& d) {
  d.describe("Calls `OnPress` the moment a pointer goes down on its UI element (release, click and drag are not handled).");
  d.field("OnPress", &PressHandler::OnPress).doc("Calls made, in order, when a pointer goes down on the element.");
}

void PressHandler::onPointerDown() {
  const auto calls = OnPress;  // a call may change the list
  for (const auto& call : calls) call.invoke();
}

}  // namespace game
