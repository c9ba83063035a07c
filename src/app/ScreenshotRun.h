#pragma once
#include <functional>
#include <string>

#include "app/Options.h"
#include "platform/Math.h"

namespace platform {
class Engine;
class Painter;
}  // namespace platform

namespace app {

// Draws frames offscreen, on SDL's offscreen video driver unless the caller chose another, at a
// fixed 1/60 s each and without sound, and saves the last one as a PNG picture.
class ScreenshotRun {
 public:
  static constexpr int kDefaultFrames = 60;
  static constexpr double kFrameDelta = 1.0 / 60.0;

  ScreenshotRun(platform::Engine& engine, const Options& options);
  ~ScreenshotRun();
  ScreenshotRun(const ScreenshotRun&) = delete;
  ScreenshotRun& operator=(const ScreenshotRun&) = delete;

  // 0 once the picture is saved, 2 when content fails on the way, 1 when the trace could not be
  // written. Throws ContentFailure for a broken start scene, std::runtime_error when nothing can be
  // drawn and platform::OutputFailure when the picture cannot be written.
  int run(const std::string& scene);

  // The same hooks as the windowed game's, so the picture shows the user interface too.
  std::function<void(platform::Vec2 windowSize)> beforeFrame;
  std::function<void(platform::Painter&, platform::Vec2 windowSize)> drawOverlay;

 private:
  platform::Engine& engine_;
  const Options& options_;
  int sink_ = 0;
};

}  // namespace app
