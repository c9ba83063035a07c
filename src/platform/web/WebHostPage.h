#pragma once
#include "platform/HostPage.h"

namespace platform::web {

// The web page the game runs in: scripts run in it, and web pages open in a new tab with no way back
// to this one (noopener).
class WebHostPage : public HostPage {
 public:
  explicit WebHostPage(Log& log) : log_(log) {}
  bool canEvaluateScripts() const override { return true; }
  void evaluateScript(const std::string& script) override;
  bool openWebPage(const std::string& url) override;
  // Downloads, and the page's file picker (web/leapway-pre.js keeps the file chosen until it is taken).
  bool exchangesFiles() const override { return true; }
  void offerFile(const std::string& fileName, const std::string& text) override;
  void askForFile() override;
  std::optional<ChosenFile> takeChosenFile() override;

 private:
  Log& log_;
};

}  // namespace platform::web
