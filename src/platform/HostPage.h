#pragma once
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
