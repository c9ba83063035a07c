#pragma once
#include "platform/HostPage.h"

namespace platform::sdl {

// The desktop: web pages open in the user's browser through SDL (never through a shell); there is no page
// to run scripts in.
class SdlHostPage : public HostPage {
 public:
  explicit SdlHostPage(Log& log);
  bool canEvaluateScripts() const override { return false; }
  void evaluateScript(const std::string& script) override;
  bool openWebPage(const std::string& url) override;
  // On Linux and the BSDs SDL hands addresses to xdg-open: without it nothing can be opened.
  bool canOpenWebPages() const override { return browserOpener_; }

 private:
  Log& log_;
  bool browserOpener_;
};

}  // namespace platform::sdl
