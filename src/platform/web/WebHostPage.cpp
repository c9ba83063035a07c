/*
 * Carries the game's requests to the hosting page: running scripts, opening tabs and exchanging
 * files with the player. Choosing a file takes two steps: askForFile starts it, and takeChosenFile
 * is called later to collect the result, giving nothing until there is one.
 */
#include "platform/web/WebHostPage.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/Log.h"

// clang-format off
EM_JS(int, leapway_run_script, (const char* script), {
  try {
    (0, eval)(UTF8ToString(script));  // in the page's global scope, not in this function's
    return 1;
  } catch (e) {
    // An exception in the script becomes 0 here, which evaluateScript logs instead of letting it
    // pass into the game's code.
    return 0;
  }
});

EM_JS(int, leapway_open_tab, (const char* url), {
  return window.open(UTF8ToString(url), "_blank", "noopener,noreferrer") !== undefined ? 1 : 0;
});

EM_JS(void, leapway_offer_file, (const char* name, const char* text), {
  Module.leapwayOfferFile(UTF8ToString(name), UTF8ToString(text));
});

EM_JS(void, leapway_ask_for_file, (), { Module.leapwayAskForFile(); });

// The file the player chose, as "name\ntext", or null while there is none; taking it forgets it.
EM_JS(char*, leapway_take_chosen_file, (), {
  const file = Module.leapwayTakeChosenFile();
  if (!file) return 0;
  const text = file.name + "\n" + file.text;
  const bytes = lengthBytesUTF8(text) + 1;
  const out = _malloc(bytes);
  stringToUTF8(text, out, bytes);
  return out;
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
  leapway_open_tab(url.c_str());
  // True means the address was accepted and passed on, not that a tab is known to have opened.
  return true;
}

void WebHostPage::offerFile(const std::string& fileName, const std::string& text) { leapway_offer_file(fileName.c_str(), text.c_str()); }

void WebHostPage::askForFile() { leapway_ask_for_file(); }

std::optional<HostPage::ChosenFile> WebHostPage::takeChosenFile() {
  char* chosen = leapway_take_chosen_file();
  if (!chosen) return std::nullopt;
  const std::string all(chosen);
  // The page's side allocated this text with _malloc, so it is freed here once copied.
  std::free(chosen);
  // Only the first newline separates: "a.txt\nx\ny" gives the name "a.txt" and the text "x\ny".
  const auto newline = all.find('\n');
  return ChosenFile{all.substr(0, newline), newline == std::string::npos ? "" : all.substr(newline + 1)};
}

}  // namespace platform::web
