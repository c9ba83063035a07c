#include "ui/Link.h"

#include "game/BuildSettings.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void Link::declare(platform::ComponentDecl<Link>& d) {
  d.describe("A control that leads to a web page; bind it to `OpenLinkJSPlugin`, which opens pages only in the web build.");
  d.field("linkToOpen", &Link::linkToOpen)
      .doc("The page's address; empty: the game's web page (`productWebPage` of content/settings.json).");
  d.action("OpenLinkJSPlugin", &Link::OpenLinkJSPlugin);
}

// The build's page is known only once content/settings.json is read, after the field defaults are made.
void Link::awake() {
  if (linkToOpen.empty()) linkToOpen = BuildSettings::productWebPage;
}

void Link::OpenLinkJSPlugin() {}

}  // namespace game
