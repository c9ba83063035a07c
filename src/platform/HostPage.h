#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Log;

// What hosts the game: a desktop session, or (in a browser build) the web page the game runs in.
class HostPage {
 public:
  virtual ~HostPage() = default;
  // True where scripts can be run in a hosting web page.
  virtual bool canEvaluateScripts() const = 0;
  virtual void evaluateScript(const std::string& script) = 0;
  // Opens an http or https address in the user's browser; anything else is refused.
  virtual bool openWebPage(const std::string& url) = 0;
  // Whether a web page can be shown to the player here at all, by a script in the hosting page or
  // through openWebPage; controls that only open a page are not shown where it cannot.
  virtual bool canOpenWebPages() const { return canEvaluateScripts(); }

  // Files handed to the player and taken from them, where the game's own files are out of their reach
  // (a browser keeps them in the page's storage): offerFile hands a file over to keep (a browser
  // downloads it), askForFile opens a way to choose one (a browser's file picker), whose name and text
  // come from takeChosenFile at a later frame. Where files are the player's own (the desktop) none of
  // this is needed and nothing happens.
  virtual bool exchangesFiles() const { return false; }
  virtual void offerFile(const std::string& fileName, const std::string& text) { (void)fileName, (void)text; }
  virtual void askForFile() {}
  struct ChosenFile {
    std::string name;
    std::string text;
  };
  virtual std::optional<ChosenFile> takeChosenFile() { return std::nullopt; }
};

// Headless runs and tests: nothing is opened, a line in the log says what would have been.
class LoggingHostPage : public HostPage {
 public:
  explicit LoggingHostPage(Log& log) : log_(log) {}
  bool canEvaluateScripts() const override { return false; }
  void evaluateScript(const std::string& script) override;
  bool openWebPage(const std::string& url) override;

 private:
  Log& log_;
};

// Only http and https addresses with a host may be handed to a browser.
bool isOpenableWebAddress(std::string_view url);

// `text` as a JavaScript string literal in double quotes, safe inside a script element and a one-line
// script: quotes, backslashes, control characters, line separators and "</" are escaped.
std::string javaScriptStringLiteral(std::string_view text);

}  // namespace platform
