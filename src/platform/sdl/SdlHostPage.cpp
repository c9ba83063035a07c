#include "platform/sdl/SdlHostPage.h"

#include <SDL.h>

#include "platform/Log.h"

namespace platform::sdl {

void SdlHostPage::evaluateScript(const std::string& script) {
  log_.info("No hosting web page to run a script in: " + script);
}

bool SdlHostPage::openWebPage(const std::string& url) {
  if (!isOpenableWebAddress(url)) {
    log_.error("Refused to open \"" + url + "\": only http and https addresses are opened");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    log_.error("Could not open " + url + " in a browser: " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace platform::sdl
