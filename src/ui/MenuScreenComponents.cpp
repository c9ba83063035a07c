/*
 * Ties the menu screens' component classes to the names scene files use; a changed string here
 * leaves scenes that use the old name without their component.
 */
#include "ui/MenuScreenComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "ui/Link.h"
#include "ui/Lobby.h"
#include "ui/MainMenuController.h"
#include "ui/WalletLogin.h"
#include "ui/YouWonController.h"

namespace game {

void registerMenuScreenComponents(platform::ComponentRegistry& registry) {
  registry.add<MainMenuController>("MainMenuController");
  registry.add<Lobby>("Lobby");
  registry.add<WalletLogin>("WalletLogin");
  registry.add<YouWonController>("YouWonController");
  registry.add<Link>("Link");
}

}  // namespace game
