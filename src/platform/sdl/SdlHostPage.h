#pragma once
#include "platform/HostPage.h"

namespace platform::sdl {

// The desktop: web pages open in the user's browser through SDL (never through a shell); there is no page
// to run scripts in.
class SdlHostPage : public HostPage {
 public:
  explicit SdlHostPage(Log& log) : log_(log) {}
  bool canEvaluateScripts() const override { return false; }
  void evaluateScript(const std::string& script) override;
  bool openWebPage(const std::string& url) override;

 private:
  Log& log_;
};

}  // namespace platform::sdl
