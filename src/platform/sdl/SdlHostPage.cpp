/*
 * Answers requests meant for a hosting web page: scripts are only logged, and addresses that pass
 * isOpenableWebAddress go to SDL_OpenURL. The search for a browser opener runs once, in the
 * constructor, and its result stays in browserOpener_.
 */
#include "platform/sdl/SdlHostPage.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/Log.h"

namespace platform::sdl {

namespace {

// Whether SDL_OpenURL has something to hand an address to on this system.
bool hasBrowserOpener() {
#if defined(__linux__) || defined(__FreeBSD__) || defined(__NetBSD__) || defined(__OpenBSD__)
  const char* path = std::getenv("PATH");
  if (!path) return false;
  for (std::string_view rest = path; !rest.empty();) {
    const auto colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    // Without a further colon the rest becomes empty and ends the loop; "/usr/bin:/bin" gives
    // "/usr/bin", then "/bin".
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    std::error_code error;
    // The overload with an error code reports an unreadable directory as no match instead of
    // throwing.
    if (!dir.empty() && std::filesystem::is_regular_file(std::filesystem::path(dir) / "xdg-open", error)) return true;
  }
  return false;
#else
  return true;
#endif
}

}  // namespace

SdlHostPage::SdlHostPage(Log& log) : log_(log), browserOpener_(hasBrowserOpener()) {}

void SdlHostPage::evaluateScript(const std::string& script) {
  log_.info("No hosting web page to run a script in: " + script);
}

bool SdlHostPage::openWebPage(const std::string& url) {
  // Checked before SDL sees the address, because SDL_OpenURL would also take other schemes, such
  // as file addresses.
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
