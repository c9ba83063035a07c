/*
 * Runs scripts in the page around the game and opens web addresses in new tabs, logging scripts
 * that throw and addresses it refuses.
 */
#include "platform/web/WebHostPage.h"

#include <emscripten.h>

#include "platform/Log.h"

// clang-format off
EM_JS(int, leapway_run_script, (const char* script), {
  try {
    (0, eval)(UTF8ToString(script));  // in the page's global scope, not in this function's
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, leapway_open_tab, (const char* url), {
  return window.open(UTF8ToString(url), "_blank", "noopener,noreferrer") !== undefined ? 1 : 0;
});
// clang-format on

namespace platform::web {

void WebHostPage::evaluateScript(const std::string& script) {
  if (!leapway_run_script(script.c_str())) log_.error("A script in the hosting page failed: " + script);
}

bool WebHostPage::openWebPage(const std::string& url) {
  if (!isOpenableWebAddress(url)) {
    log_.error("Refused to open \"" + url + "\": only http and https addresses are opened");
    return false;
  }
  // With noopener, window.open returns null even when the tab opens, so its result is not used and
  // true means only that the address was accepted.
  leapway_open_tab(url.c_str());
  return true;
}

}  // namespace platform::web
