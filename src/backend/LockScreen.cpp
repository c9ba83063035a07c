/*
 * Uncovers the main menu: the first frame and CheckVersion both go through Success, which hides
 * the wall and then calls the shared onRemoved callback.
 */
#include "backend/LockScreen.h"

#include "platform/Engine.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void LockScreen::declare(platform::ComponentDecl<LockScreen>& d) {
  d.describe("The main menu's version wall: hidden once the version check lets the player in (at the menu's first frame).");
  d.field("versionCheckWall", &LockScreen::versionCheckWall).required().doc("The wall covering the menu until then.");
}

void LockScreen::start() { Success(); }

platform::Task<bool> LockScreen::CheckVersion() {
  try {
    Success();
  } catch (const std::exception& e) {
    engine().log().error(std::string("The version check stopped: ") + e.what());
    co_return false;
  }
  co_return true;
}

void LockScreen::Success() {
  // Wall and callback are each optional, and a second call runs the callback again.
  if (versionCheckWall) versionCheckWall->setActive(false);
  if (onRemoved) onRemoved();
}

}  // namespace game
