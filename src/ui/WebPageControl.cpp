/*
 * Switches its own object off when the host page reports that it cannot open web pages.
 */
#include "ui/WebPageControl.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HostPage.h"
#include "platform/content/ComponentRegistry.h"

namespace game {

void WebPageControl::declare(platform::ComponentDecl<WebPageControl>& d) {
  d.describe(
      "On a control that only opens a web page (learn more): hides its object wherever no web page can be shown "
      "(no hosting page and nothing to open a browser with, or a headless run).");
}

void WebPageControl::onEnable() {
  // Nothing here switches the object back on; the check is made again when the component is next
  // enabled.
  if (!engine().hostPage().canOpenWebPages()) gameObject().setActive(false);
}

}  // namespace game
